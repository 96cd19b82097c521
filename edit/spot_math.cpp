// Window-free: spot lookup and the replace and shift arithmetic.
#include "edit/spot_math.h"

int AnswerAtPosition(const Spot* answers, int count, int pos) {
    for (int i = 0; i < count; ++i)
        if (IsRecorded(answers[i]) && answers[i].lo <= pos && pos <= answers[i].hi)
            return i + 1;
    return 0;
}

void ShiftAnswerSpots(Spot* answers, int count, int changed, int delta) {
    if (changed < 1 || changed > count)
        return;
    for (int i = changed - 1; i < count; ++i) {
        if (!IsRecorded(answers[i]))
            continue;
        if (i + 1 > changed)
            answers[i].lo += delta;
        answers[i].hi += delta;
    }
}

void ShiftMarks(Spot* marks, int count, int from, int delta, bool codeInHi) {
    int first = 0;
    while (first < count && !(IsRecorded(marks[first]) && marks[first].lo >= from))
        ++first;
    for (int i = first; i < count; ++i) {
        if (!IsRecorded(marks[i]))
            continue;
        marks[i].lo += delta;
        if (!codeInHi)
            marks[i].hi += delta;
    }
}

void SetMarksAside(Spot* marks, int count, Spot answer, int delta, bool codeInHi) {
    for (int i = 0; i < count; ++i) {
        Spot& mark = marks[i];
        if (!IsRecorded(mark) || mark.lo < answer.lo || mark.lo >= answer.hi)
            continue;
        mark.lo = kSetAsideBase - (mark.lo - answer.lo);
        if (!codeInHi)
            mark.hi = kSetAsideBase - (mark.hi - answer.lo);
    }
    ShiftMarks(marks, count, answer.lo, delta, codeInHi);
}

void BringMarksBack(Spot* marks, int count, int answerLo, int delta, bool codeInHi) {
    // The marks behind first: those set aside come back among the answer's words, which
    // ShiftMarks would take for marks behind it.
    ShiftMarks(marks, count, answerLo, delta, codeInHi);
    for (int i = 0; i < count; ++i) {
        Spot& mark = marks[i];
        if (!IsSetAside(mark))
            continue;
        mark.lo = answerLo + (kSetAsideBase - mark.lo);
        if (!codeInHi)
            mark.hi = answerLo + (kSetAsideBase - mark.hi);
    }
}

void SpliceText(char* text, int length, int lo, int hi, const char* with, int withLength) {
    const int tail = length - hi + 1;  // with the NUL
    char* from = text + hi;
    char* to = text + lo + withLength;
    if (to < from) {
        for (int k = 0; k < tail; ++k)
            to[k] = from[k];
    } else if (to > from) {
        for (int k = tail - 1; k >= 0; --k)
            to[k] = from[k];
    }
    for (int k = 0; k < withLength; ++k)
        text[lo + k] = with[k];
}

int LineScrollStart(int line, int lineIndex, int textLength) {
    if (line <= 0)
        return 0;
    if (lineIndex < 0)
        return textLength > 0 ? textLength - 1 : 0;
    return lineIndex;
}
