// The course variables: values a script or an extension gives a name, and the transcript of
// what the extensions assigned. No Windows here.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct Value {
    enum Kind { Unset, Number, String };
    Kind kind = Unset;
    std::int64_t number = 0;
    std::string text;

    static Value Of(std::int64_t number) {
        Value value;
        value.kind = Number;
        value.number = number;
        return value;
    }
    static Value Of(const std::string& text) {
        Value value;
        value.kind = String;
        value.text = text;
        return value;
    }
};

// 5, "text" or (not set): how messages show a value.
std::string FormatValue(const Value& value);

struct Assignment {
    std::string name;
    Value value;
};

// The course variables, and every assignment an extension made, in order.
class VariableTable {
public:
    const Value* Find(const std::string& name) const;
    // An assignment by the script itself: not in the transcript.
    void Set(const std::string& name, const Value& value);
    // An assignment by an extension (HOSTMSG_SETVAR): kept and written to the transcript.
    void Assign(const std::string& name, const Value& value);
    // A numeric read (HOSTMSG_GETVAR): the number, 0 for strings and unknown names.
    std::int32_t ReadNumber(const std::string& name) const;
    // Every name assigned so far, by the script or an extension.
    std::vector<std::string> Names() const;

    const std::vector<Assignment>& transcript() const { return transcript_; }
    // One line per assignment: name, kind (number or string) and value, separated by tabs.
    std::string TranscriptText() const;
    // "name=value; name=\"text\"" for the assignments since the last Mark().
    std::string AssignmentsSinceMark() const;
    void Mark() { mark_ = transcript_.size(); }

private:
    std::vector<std::pair<std::string, Value>> values_;
    std::vector<Assignment> transcript_;
    size_t mark_ = 0;
};
