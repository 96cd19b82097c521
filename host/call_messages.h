// What the runtime says about a call that does not match its function's descriptor: the
// same words before the run and during it. No Windows here.
#pragma once

#include <string>
#include <vector>

#include "host/descriptor.h"
#include "host/script.h"
#include "host/variables.h"

std::string Plural(size_t count, const char* noun);
// "a number", "a string" or "not set".
const char* KindName(const Value& value);
// "; usage: " and the first line of a descriptor's text, which by custom shows the call
// ("result:=Sum(a, b)"); empty when the text has none.
std::string UsageLine(const FunctionDescriptor& function);
std::string UnknownFunction(const std::string& name, const std::vector<std::string>& names);
std::string WrongCount(const Expr& call, const FunctionDescriptor& function);
// "argument 2 of Sum (x)"
std::string ArgumentOf(const Expr& call, size_t i);
// An argument of the other kind than its letter asks for.
std::string WrongKind(const Expr& call, size_t i, const Value& value,
                      const FunctionDescriptor& function);
std::string NoValueToAssign(const Expr& call);
const FunctionDescriptor* FindIn(const std::vector<FunctionDescriptor>& functions,
                                 const std::string& name);
