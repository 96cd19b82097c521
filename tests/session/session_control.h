// The box's control as the session sees it: asked directly (EditDlg's rules are not what is
// asked about), input delivered as the system delivers it, and the six lists read from the
// box's own blocks.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/session/box_model.h"
#include "tests/session/generator.h"
#include "tests/session/ground.h"

namespace session {

// A question to the EDIT class's own procedure.
LRESULT Ask(HWND box, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
std::string ControlText(HWND box);
Selection ControlSelection(HWND box);
RECT FormatRect(HWND box);
// Where character p's line starts on the screen, if that line is shown whole.
bool CellOf(HWND box, int p, POINT* at);
// The characters on the lines the box shows whole.
View ViewOf(HWND box);
// A point of the box's client area in presentation coordinates: the box stands at the
// creation's x and y there.
POINT Presentation(HWND box, POINT client, const BoxArgs& args);

// What the ground checks ask of the control.
class BoxLayout : public ControlLayout {
public:
    explicit BoxLayout(HWND box) : box_(box) {}
    int LineCount() const override;
    int LineOf(int p) const override;
    bool CellOf(int p, int* x, int* y) const override;
    int CharAt(int x, int y) const override;
    int Bottom() const override;

private:
    HWND box_;
};

// Keys pressed in order and let go in reverse, each key-down and key-up to the window with
// the keyboard then; the last key's character made as the keyboard layout makes it and sent,
// as TranslateMessage does, to the window its key-down went to.
void SendKeys(const std::string& combo);
void ClearKeys();
void SendClick(HWND box, POINT at, ClickHow how);

// The six lists are made one after another when a passage box is made, each (2n + 1) words of
// n entries: the last such run of blocks among those made from `from` on (a handler's box is
// made after the one whose assignment it answers). -1 when there is none.
int FindLists(const std::vector<std::pair<HGLOBAL, SIZE_T>>& made, const Lists& expected,
              std::size_t from);
// A list block's entries as the box keeps them: an entry its walk never made as (-1, -1); one
// set aside while its answer shows the replace text as -2 minus its place (a stretch's last
// character too, an arrow's code as it is). False when the block cannot be read.
bool ReadList(HGLOBAL block, bool arrows, std::vector<Entry>* entries);

}  // namespace session
