"""The four export tables against the function lists the runtime's courses were written for.

The checks of the built DLLs compare them with their tables, so a mistake in a table itself
would pass them all. This record is kept apart from the tables on purpose: the order of each
function list, the letters, and the descriptor texts the runtime shows to course authors as
they are (spelling, case and blanks included). None marks a text that is this project's own;
those only have to keep the manner of the others.
"""
import os
import re
import sys
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, TOOLS)
import exportstab  # noqa: E402

RECORD = {
    "edit": [
        ("EditboxDisplay", "L", "SIIIISIIIISI",
         "result:=EditboxDisplay(filename,  x_coord, y_coord, height, width)\r\n\r\n"
         "This is a scrolling edit box for displaying and editing text.\r\n\r\n"
         "string - filename where the text that will be placed in the box.\r\n\r\n"
         "x_coord - the x-coordinate of the scrolling lists upper left corner.\r\n"
         "y_coord - the y-coordinate of the scrolling lists upper left corner.\r\n"
         "fontname.\r\nfontsize.\r\nis this font bold? \r\nare we editing Now? \r\n"
         "theString to replace with.\r\nset to true if we are replacing on this question.\r\n\r\n"
         "height - the scrolling lists height.\r\nwidth - the scrolling lists width.\r\n"
         "creating - true means that we are typing right now to create passage"),
        ("EditboxErase", "I", "V",
         "EditboxErase( )\r\n\r\nThis will erase the edit box created with the EditboxDisplay() "
         "function."),
        ("EditboxCut", "S", "V",
         "cut_string:=EditboxCut( )\r\n\r\nThis will Cut the area currently highlited in the edit "
         "box.\r\n\r\nThe return value is a character string representing the text that was Cut."),
        ("EditboxCopy", "S", "V",
         "cut_string:=EditboxCopy( )\r\n\r\nThis will Copy the area currently highlited in the "
         "edit box.\r\n\r\nThe return value is a character string representing the text that was "
         "Copy."),
        ("EditboxPaste", "I", "S",
         "EditboxPaste( )\r\n\r\nThis will Paste the passed in variable into the edit box \r\nat "
         "the location of the cursor."),
        ("EditboxClear", "I", "V",
         "EditboxClear( )\r\n\r\nThis will Clear any highlited text in the edit box."),
        ("EditboxUndo", "I", "V",
         "EditboxUndo( )\r\n\r\nThis will Undo the last operation performed on the edit box."),
        ("EditBoxSetFocus", "I", "V",
         "EditBoxSetFocus( )\r\n\r\nJust set focus to the editwindow (thus making caret active)."),
        ("EditboxGetText", "S", "S",
         "cut_string:=EditboxGetText( )\r\n\r\nThis will return the entire contents of the edit "
         "box into the cut_string variable."),
        ("SetReplaceText", "I", "S",
         "setreplacetext(the stringto replace goes here) \r\nThis will set the window to replace "
         "this text when you pick somethig."),
        ("MakeLineVisible", "V", "I",
         "MakeLineVisible(theline you want visible) \r\nmakes the given line visible on the "
         "screen.\r\n(unless answer is selected, then does nothing)"),
        ("FreezeScroll", "I", "V", "FREEZESCROLL(void) \r\nfreezed the scroll screen. "),
        ("EssayBoxHitNext", "V", "V",
         "EssayBoxHitNext() \r\nTell the essaybox that we have hit next "),
        ("SetKeyYellowBox", "V", "I",
         "SetKeyYellowbox(int whichkey) \r\nTell us which black box should be yellow..it's the "
         "key "),
        ("MakeLineVisibleForceIt", "V", "I", None),
        ("EditboxDisplayfromVar", "L", "SIIIISIIIISI", None),
        ("FreezeEssayBox", "V", "I",
         "FreezeEssayBox(int freezeIt) \r\nWe can temporarily freeze or unfreeze typing for "
         "essay box."),
        ("EssayBoxSetSel", "V", "II", None),
        ("SetBlueBox", "V", "II",
         "Set the BlueBox Location \r\nit's a temporary crappy little box."),
        ("EssayBoxGetSelLow", "I", "V",
         "Return the SelLow for the essay box \r\nuse selHi for the other"),
        ("EssayBoxGetSelHi", "I", "V", None),
        ("EditBoxExists", "I", "V", "Return true if edit box exists \r\nreturn false if not"),
    ],
    "lxqshort": [
        ("TutStarted", "V", "U", None),
        ("TutFinished", "V", "V", None),
        ("GetLOGBOOKfile", "S", "V", None),
        ("GetLEXIQDLLfile", "S", "V", None),
        ("TP_WriteEPR", "V", "USSSL",
         "result:=Send this message to the flare() \r\n\r\nif no flare, then don't do anything "
         "\r\n"),
        ("writeEPR_TPF", "V", "US", None),
        ("Get32BitCommandLine", "S", "V", None),
        ("MakeThisWindowActive", "V", "U", None),
        ("KillAllOldPackagedAPWwindows", "V", "U", None),
    ],
    "sysprobe": [
        ("Sysprobe", "L", "V",
         "result:=Sysprobe() \r\n\r\nDetermine number of wav output devices on system \r\n"),
        ("isThisWindows95", "L", "V",
         "result:=isThisWindows95() \r\n\r\nreturns 1 if windows95, 2 if NT, 0 if 3.1 \r\n"),
        ("areWe32Bit", "L", "V", None),
        ("getProcessor", "L", "V",
         "result:=getProcessor() \r\n\r\nreturns 3 if running 386 4 for f86 5 for pentium \r\n"),
        ("getPhysMemSize", "L", "V", None),
        ("isPackaged", "L", "U", None),
    ],
    "cursorhop": [
        ("MoveMouse", "L", "II",
         "result:=MoveMouse(x_coord, y_coord)\r\n\r\nMove the mouse to the coordinate x_coord, "
         "y_coord \r\n\r\njust move there, no questions asked. "),
    ],
}


def table(dll):
    return exportstab.load(os.path.join(TOOLS, "..", dll, "exports.tab"), dll)


class RuntimeFunctionListsTest(unittest.TestCase):
    def test_every_list_in_its_order_with_its_letters(self):
        for dll, record in RECORD.items():
            with self.subTest(dll=dll):
                self.assertEqual([(name, result, args) for name, result, args, _ in record],
                                 [(f.name, f.result, f.args) for f in table(dll).functions])

    def test_the_runtime_texts_byte_for_byte(self):
        for name, text, function in recorded_functions():
            if text is not None and function:
                with self.subTest(function=name):
                    self.assertEqual(text, function.description)

    def test_our_texts_keep_the_manner_of_the_others(self):
        # First line the call as a script writes it, then what it does; lines end with CR LF.
        for name, text, function in recorded_functions():
            if text is not None or not function:
                continue
            with self.subTest(function=name):
                first, _, rest = function.description.partition("\r\n")
                self.assertRegex(first, r"^(\w+:=)?" + re.escape(name) + r"\(")
                self.assertTrue(rest.strip(), "no line after the usage")
                self.assertNotRegex(function.description, r"\r(?!\n)|(?<!\r)\n")
                self.assertTrue(function.description.isascii())


def recorded_functions():
    """Each function of the record, its fixed text (None: ours) and the table's entry for it."""
    for dll, record in RECORD.items():
        functions = {f.name: f for f in table(dll).functions}
        for name, _, _, text in record:
            yield name, text, functions.get(name)


if __name__ == "__main__":
    unittest.main()
