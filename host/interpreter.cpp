#include "host/interpreter.h"

namespace {

const char* const kAssignments = "Assignments";

std::string Plural(size_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

const char* KindName(const Value& value) {
    switch (value.kind) {
    case Value::Number: return "a number";
    case Value::String: return "a string";
    default: return "not set";
    }
}

bool FitsWord(std::int64_t number) {
    return number >= INT32_MIN && number <= static_cast<std::int64_t>(UINT32_MAX);
}

bool Compare(const Value& left, const std::string& op, const Value& right) {
    if (left.kind != right.kind || left.kind == Value::Unset)
        return op == "<>";
    int order = left.text.compare(right.text);
    if (left.kind == Value::Number)
        order = left.number < right.number ? -1 : left.number > right.number ? 1 : 0;
    if (op == "=")
        return order == 0;
    if (op == "<>")
        return order != 0;
    if (op == "<")
        return order < 0;
    if (op == "<=")
        return order <= 0;
    if (op == ">")
        return order > 0;
    return order >= 0;
}

std::string EscapeForTranscript(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else
            out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

std::string FormatValue(const Value& value) {
    switch (value.kind) {
    case Value::Number: return std::to_string(value.number);
    case Value::String: return QuoteString(value.text);
    default: return "(not set)";
    }
}

const Value* VariableTable::Find(const std::string& name) const {
    for (const auto& entry : values_) {
        if (entry.first == name)
            return &entry.second;
    }
    return nullptr;
}

void VariableTable::Set(const std::string& name, const Value& value) {
    for (auto& entry : values_) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    values_.emplace_back(name, value);
}

void VariableTable::Assign(const std::string& name, const Value& value) {
    Set(name, value);
    transcript_.push_back({name, value});
}

std::int32_t VariableTable::ReadNumber(const std::string& name) const {
    const Value* value = Find(name);
    return value && value->kind == Value::Number ? static_cast<std::int32_t>(value->number) : 0;
}

std::string VariableTable::TranscriptText() const {
    std::string out;
    for (const Assignment& a : transcript_) {
        const bool number = a.value.kind == Value::Number;
        out += EscapeForTranscript(a.name) + (number ? "\tnumber\t" : "\tstring\t") +
               (number ? std::to_string(a.value.number) : EscapeForTranscript(a.value.text)) + "\n";
    }
    return out;
}

std::string VariableTable::AssignmentsSinceMark() const {
    std::string out;
    for (size_t i = mark_; i < transcript_.size(); ++i)
        out +=
            (i > mark_ ? "; " : "") + transcript_[i].name + "=" + FormatValue(transcript_[i].value);
    return out;
}

int Interpreter::Run(const std::vector<Statement>& statements) {
    for (const Statement& statement : statements) {
        host_->BeginStatement(statement);
        std::string error;
        if (!Execute(statement, &error)) {
            *err_ << scriptName_ << ":" << statement.line << ": error: " << error << std::endl;
            return 2;
        }
    }
    return expectFailed_ ? 1 : 0;
}

bool Interpreter::Execute(const Statement& statement, std::string* error) {
    switch (statement.command) {
    case Command::Assign: {
        Value value, provided;
        if (statement.word == kAssignments || host_->ReadProvided(statement.word, &provided)) {
            *error = statement.word + " is provided by the host and cannot be assigned";
            return false;
        }
        if (!Evaluate(statement.args[0], &value, error))
            return false;
        if (value.kind == Value::Unset) {
            *error = FormatExpr(statement.args[0]) + " gives no value to assign";
            return false;
        }
        variables_->Set(statement.word, value);
        return true;
    }
    case Command::Evaluate: {
        Value ignored;
        return Evaluate(statement.args[0], &ignored, error);
    }
    case Command::Expect: {
        Value left, right;
        if (!Evaluate(statement.args[0], &left, error) ||
            !Evaluate(statement.args[1], &right, error))
            return false;
        if (!Compare(left, statement.op, right)) {
            expectFailed_ = true;
            *err_ << scriptName_ << ":" << statement.line
                  << ": expect failed: " << FormatExpr(statement.args[0]) << " " << statement.op
                  << " " << FormatExpr(statement.args[1]) << ": actual " << FormatValue(left)
                  << ", expected " << (statement.op == "=" ? "" : statement.op + " ")
                  << FormatValue(right) << std::endl;
        }
        return true;
    }
    case Command::Print:
    case Command::Show: {
        std::string line;
        for (size_t i = 0; i < statement.args.size(); ++i) {
            Value value;
            if (!Evaluate(statement.args[i], &value, error))
                return false;
            line +=
                (i ? " " : "") + (value.kind == Value::String ? value.text : FormatValue(value));
        }
        if (statement.command == Command::Show) {
            Value ignored;
            return host_->Perform(statement, {Value::Of(line)}, &ignored, error);
        }
        *out_ << line << std::endl;
        return true;
    }
    case Command::Mark: variables_->Mark(); return true;
    default: break;
    }
    std::vector<Value> args;
    if (!CheckCommandArgs(statement, &args, error))
        return false;
    if (statement.command == Command::Load)
        return host_->LoadExtension(args[0].text, statement.word == "module", error);
    Value result;
    if (!host_->Perform(statement, args, &result, error))
        return false;
    if (statement.command == Command::Window)
        variables_->Set(statement.args[0].text, result);
    return true;
}

bool Interpreter::CheckCommandArgs(const Statement& statement, std::vector<Value>* args,
                                   std::string* error) {
    const std::string kinds = CommandArgKinds(statement.command);
    for (size_t i = 0; i < statement.args.size(); ++i) {
        const Expr& expr = statement.args[i];
        const char kind = i < kinds.size() ? kinds[i] : 'N';
        Value value;
        if (kind == 'V') {
            if (expr.kind != Expr::Variable) {
                *error = "argument " + std::to_string(i + 1) + " must be a variable name";
                return false;
            }
            args->push_back(Value::Of(expr.text));
            continue;
        }
        if (!Evaluate(expr, &value, error))
            return false;
        const Value::Kind wanted = kind == 'S' ? Value::String : Value::Number;
        if (value.kind != wanted) {
            *error = "argument " + std::to_string(i + 1) + " (" + FormatExpr(expr) + ") is " +
                     KindName(value) + ", a " + (kind == 'S' ? "string" : "number") + " is needed";
            return false;
        }
        if (wanted == Value::Number && !FitsWord(value.number)) {
            *error =
                "argument " + std::to_string(i + 1) + " (" + FormatExpr(expr) + ") is out of range";
            return false;
        }
        args->push_back(value);
    }
    return true;
}

bool Interpreter::Evaluate(const Expr& expr, Value* value, std::string* error) {
    switch (expr.kind) {
    case Expr::Number: *value = Value::Of(expr.number); return true;
    case Expr::String: *value = Value::Of(expr.text); return true;
    case Expr::Variable:
        if (expr.text == kAssignments) {
            *value = Value::Of(variables_->AssignmentsSinceMark());
            return true;
        }
        if (host_->ReadProvided(expr.text, value))
            return true;
        if (const Value* found = variables_->Find(expr.text))
            *value = *found;
        else
            *value = Value();
        return true;
    case Expr::Call: return CallFunction(expr, value, error);
    }
    return false;
}

bool Interpreter::CallFunction(const Expr& call, Value* result, std::string* error) {
    const FunctionDescriptor* function = host_->FindFunction(call.text);
    if (!function) {
        *error = "unknown function " + call.text + " (no loaded extension lists it)";
        return false;
    }
    const std::string field = ArgumentField(*function);
    if (call.args.size() != function->args.size()) {
        *error = call.text + " takes " + Plural(function->args.size(), "argument") +
                 " (descriptor \"" + field + "\"), found " + std::to_string(call.args.size());
        return false;
    }
    std::vector<Value> args;
    for (size_t i = 0; i < call.args.size(); ++i) {
        Value value;
        if (!Evaluate(call.args[i], &value, error))
            return false;
        const char letter = function->args[i];
        const bool wantsString = letter == 'S';
        const std::string where = "argument " + std::to_string(i + 1) + " of " + call.text + " (" +
                                  FormatExpr(call.args[i]) + ")";
        if (value.kind == Value::Unset) {
            *error = where + " is not set";
            return false;
        }
        if ((value.kind == Value::String) != wantsString) {
            *error = where + " is " + KindName(value) + ", descriptor says \"" + letter + "\" (" +
                     (wantsString     ? "a string"
                      : letter == 'U' ? "a window handle"
                                      : "a number") +
                     ")";
            return false;
        }
        if (!wantsString && letter != 'U' && !FitsWord(value.number)) {
            *error = where + " does not fit in 32 bits";
            return false;
        }
        args.push_back(value);
    }
    if (!host_->CallFunction(*function, args, result, error)) {
        *error = call.text + ": " + *error;
        return false;
    }
    return true;
}
