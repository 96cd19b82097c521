// The course script parser on any text: it must come back (no crash, no hang), every error
// placed inside the script, every statement's expressions printable; and a string written
// with QuoteString must read back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/script.h"

namespace {

void Visit(const Expr& expr, int lines) {
    if (expr.line < 1 || expr.line > lines)
        std::abort();
    FormatExpr(expr);
    for (const Expr& arg : expr.args)
        Visit(arg, lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int lines = 1;
    for (char c : text)
        lines += c == '\n';
    const ParsedScript parsed = ParseScript(text);
    for (const ParseError& error : parsed.errors)
        if (error.line < 1 || error.line > lines || error.message.empty())
            std::abort();
    for (const Statement& statement : parsed.statements) {
        if (statement.line < 1 || statement.line > lines)
            std::abort();
        for (const Expr& arg : statement.args)
            Visit(arg, lines);
        // A handler's statement is one of the same line.
        for (const Statement& body : statement.body) {
            if (body.line != statement.line || !RunsInHandler(body.command))
                std::abort();
            for (const Expr& arg : body.args)
                Visit(arg, lines);
        }
    }

    // Any text of printable characters, tabs and line ends, quoted, is a string literal of
    // that text (other control characters QuoteString leaves as they are).
    bool quotable = true;
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        quotable = quotable && (code >= 32 || c == '\n' || c == '\r' || c == '\t') && code != 127;
    }
    if (quotable) {
        const ParsedScript quoted = ParseScript("x := " + QuoteString(text) + "\n");
        if (!quoted.errors.empty() || quoted.statements.size() != 1 ||
            quoted.statements[0].args.size() != 1 ||
            quoted.statements[0].args[0].kind != Expr::String ||
            quoted.statements[0].args[0].text != text)
            std::abort();
    }
    return 0;
}
