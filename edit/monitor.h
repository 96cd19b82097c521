// Every host variable the box assigns: what the course learns of the examinee's doing.
#pragma once

#include <windows.h>

void PublishScrollState();
void PublishBadClick();
void PublishCurrentAnswer(int n);
void NoteEssayActivity(int v);
void PublishEssayActivity();
void PublishArrowKey(int key);
void PublishEssaySelection(HWND window);
int PublishEssayKey(HWND window, int key);

extern "C" void WINAPI EssayBoxHitNext();
