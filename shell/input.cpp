// input.cpp -- the keyboard read into one InputMask per frame, and the
// pointer on the title screen. Readers that want one action per press keep
// their own latch.
#include "platform/platform.h"
#include "shell/shell.h"

const InputKeyBinding kInputKeys[] = {
    {InputDown, KeyDown},       {InputLeft, KeyLeft},     {InputRight, KeyRight},
    {InputUp, KeyUp},           {InputEscape, KeyEscape}, {InputSelect, KeyReturn},
    {InputKeyB, KeyA + 1},      {InputKeyS, KeyA + 18},   {InputBomb, KeySpace},
    {InputBomb, KeyLControl},   {InputPause, KeyA + 15},  {InputDemo, KeyA + 7},
};
const int kInputKeyCount = sizeof kInputKeys / sizeof kInputKeys[0];

// Called first in every frame. The mask depends only on the keys held now.
InputMask sampleKeys() {
    InputMask mask = 0;
    for (const InputKeyBinding& k : kInputKeys)
        if (isKeyDown(k.key)) mask |= k.bit;
    session.inputMask = mask;
    return mask;
}

// Title screen only: the pointer, and the left button as Select.
InputMask samplePointer() {
    session.pointerX = (float)mouseX();
    session.pointerY = (float)mouseY();
    if (isMouseDown())
        session.inputMask |= InputSelect;
    else
        session.inputMask &= ~(InputMask)InputSelect;
    return session.inputMask;
}
