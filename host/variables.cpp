/*
 * Keeps named values in a plain list and, apart from it, a log of the assignments made through
 * Assign. Set replaces a value in place or appends a new name, so names stay in the order of their
 * first assignment. Assign goes through Set and then adds to the log, which the two text methods
 * turn into a tab-separated transcript or a short list since the mark.
 */
#include "host/variables.h"

#include "host/script.h"

namespace {

std::string EscapeForTranscript(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes above 0x7F do not turn negative and pass for control characters.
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
            // The high half, then the low half: 0x1B gives 1 and 11, written as \x1B.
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

// The pointer leads into the list, so a Set that adds a name can make it invalid.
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

std::vector<std::string> VariableTable::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : values_)
        names.push_back(entry.first);
    return names;
}

std::int32_t VariableTable::ReadNumber(const std::string& name) const {
    const Value* value = Find(name);
    // The cast keeps the low 32 bits: 4294967297 reads as 1.
    return value && value->kind == Value::Number ? static_cast<std::int32_t>(value->number) : 0;
}

std::string VariableTable::TranscriptText() const {
    std::string out;
    for (const Assignment& a : transcript_) {
        // Whatever is not a number is written as a string, so an unset value gives an empty one.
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
