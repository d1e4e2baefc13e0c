// The base of the commands that keep one value of their own, which the user may type at
// any time while they run (Fillet's radius, Offset's distance): the value shown in the
// status bar, and a number started at the keyboard opening its dialog.
#pragma once

#include "editor/sel_point_task.h"

// What a command's value is called and where it lives.
struct TypedTaskValue {
    UINT titleId;
    UINT labelId;
    double minimum;
    double maximum;
    const char* statusFormat;  // one "%.^lf"
    double (*get)();
    void (*set)(double);
};

class CTypedValueTask : public CSelPointTask {
public:
    CTypedValueTask(int pointsPerRepetition, int options, const TypedTaskValue& value);
    ~CTypedValueTask() override;  // the value's status text goes

    // Tools > Type, a digit, "+" or "." opens the value's dialog, seeded with the
    // character; anything else goes to the base task.
    BOOL OnChar(UINT ch, UINT repeat, UINT flags) override;

protected:
    void ShowValue();
    // The value confirmed in the dialog: stored and shown.
    virtual void TakeValue(double value);

private:
    const TypedTaskValue& m_value;
};
