// The passages in real boxes of edit.dll, one after another on one presentation area of the
// box's size, as a course would make them; each picture is the box.
#pragma once

#include <string>
#include <vector>

#include "host/extensions.h"
#include "host/passage_options.h"
#include "host/passage_picture.h"
#include "host/runtime.h"

class Previewer {
public:
    explicit Previewer(const PreviewOptions& options)
        : options_(options), runtime_(&variables_) {}

    // The runtime's windows and edit.dll from coursehost.exe's own folder.
    bool Start(std::string* error);
    // The passage in a box as the options say, saved as a picture.
    bool Save(const std::string& passage, const std::string& png, std::string* error);
    // The whole passage: a box as tall as its text needs, up to the options' height, with the
    // marks drawn over it. `height` receives the picture's height, `lines` the box's lines and
    // `shown` how many of them the picture holds.
    bool SaveWhole(const std::string& passage, const std::string& png, const PassageMarks& marks,
                   long* height, long* lines, long* shown, std::string* error);

private:
    // The passage in a box of the options' width and this height, the key shown, painted.
    bool Display(const std::string& passage, long height, std::string* error);
    bool Call(const char* name, const std::vector<Value>& args, std::string* error);

    const PreviewOptions& options_;
    VariableTable variables_;
    Runtime runtime_;
    ExtensionSet extensions_;
};
