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

namespace {

// An empty stretch (its last character just before its first) has only its place.
bool IsEmptyStretch(const Spot& mark, bool codeInHi) {
    return !codeInHi && mark.hi == mark.lo - 1;
}

// Setting aside and bringing back are the same step: a place p is kept as kSetAsideBase - p.
void FlipAside(Spot& mark, bool codeInHi) {
    mark.lo = kSetAsideBase - mark.lo;
    if (!codeInHi)
        mark.hi = kSetAsideBase - mark.hi;
}

// Each end on its own: one at or behind `from` moves by delta, one before it stays; an empty
// stretch moves as its place does.
void MoveEndsFrom(Spot& mark, int from, int delta, bool codeInHi) {
    const bool empty = IsEmptyStretch(mark, codeInHi);
    const bool loMoves = mark.lo >= from;
    if (loMoves)
        mark.lo += delta;
    if (!codeInHi && (mark.hi >= from || (empty && loMoves)))
        mark.hi += delta;
}

}  // namespace

void SetMarksAside(Spot* marks, int count, Spot answer, int delta, bool codeInHi) {
    auto among = [&](int x) { return answer.lo <= x && x < answer.hi; };
    for (int i = 0; i < count; ++i) {
        Spot& mark = marks[i];
        if (!IsRecorded(mark))
            continue;
        if (among(mark.lo) || (!codeInHi && !IsEmptyStretch(mark, codeInHi) && among(mark.hi)))
            FlipAside(mark, codeInHi);
        else
            MoveEndsFrom(mark, answer.hi, delta, codeInHi);
    }
}

void BringMarksBack(Spot* marks, int count, int answerLo, int delta, bool codeInHi) {
    for (int i = 0; i < count; ++i) {
        Spot& mark = marks[i];
        if (IsSetAside(mark))
            FlipAside(mark, codeInHi);
        else if (IsRecorded(mark))
            MoveEndsFrom(mark, answerLo, delta, codeInHi);  // no end lies in the replace text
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
