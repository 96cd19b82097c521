/*
 * Turns the raw bytes of descriptor resources into names and letters, and refuses bytes that do
 * not follow the layout. ParseFunctionList gives the names, DescriptorResourceName turns each into
 * the key of its own resource, and ParseFunctionDescriptor reads that resource's bytes. The
 * parsers work on std::string because the bytes contain NULs.
 */
#include "host/descriptor.h"

#include <cctype>

bool ParseFunctionList(const std::string& bytes, std::vector<std::string>* names,
                       std::string* error) {
    names->clear();
    size_t start = 0;
    for (;;) {
        // For "Sum\0Max\0\0" the ends are 3, 7 and 8; the last equals its start, which is the
        // empty name that closes the list.
        const size_t end = bytes.find('\0', start);
        if (end == std::string::npos) {
            *error = "function list is not terminated by an empty name";
            return false;
        }
        if (end == start)
            break;
        names->push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    if (names->empty()) {
        *error = "function list is empty";
        return false;
    }
    return true;
}

// Fills result, letters and description, but not the name, which the caller sets. The descriptor
// is written after all the checks, so a failure leaves it unchanged.
bool ParseFunctionDescriptor(const std::string& bytes, FunctionDescriptor* descriptor,
                             std::string* error) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (fields.size() < 4) {
        const size_t end = bytes.find('\0', start);
        if (end == std::string::npos) {
            *error = "descriptor has " + std::to_string(fields.size()) + " of its four strings";
            return false;
        }
        fields.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    if (!fields[0].empty()) {
        *error = "descriptor does not begin with an empty string";
        return false;
    }
    // The length test comes first, so fields[1][0] is read just when there is exactly one
    // character.
    if (fields[1].size() != 1 || std::string("ILSV").find(fields[1][0]) == std::string::npos) {
        *error = "descriptor result \"" + fields[1] + "\" is not one of I L S V";
        return false;
    }
    const std::string& args = fields[2];
    // "V" stands alone for no arguments and is stored as an empty string, so args.size() is the
    // argument count; ArgumentField turns it back.
    if (args != "V") {
        if (args.empty() || args.find_first_not_of("ILUS") != std::string::npos) {
            *error = "descriptor arguments \"" + args + "\" are not letters I L U S or V alone";
            return false;
        }
    }
    descriptor->result = fields[1][0];
    descriptor->args = args == "V" ? "" : args;
    descriptor->description = fields[3];
    return true;
}

std::string DescriptorResourceName(const std::string& function) {
    std::string upper = function;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::string ArgumentField(const FunctionDescriptor& descriptor) {
    return descriptor.args.empty() ? "V" : descriptor.args;
}
