#pragma once

// The wait cursor over the phone's screen while the program works on the GUI thread without an
// event loop (a clean, its scans and purges).
//
// A Busy object shows it for as long as it lives; an Idle object, made while a Busy one lives,
// brings the normal cursor back for as long as it lives (a question, a notice). Nesting is fine:
// only the outermost change of state changes the cursor.
class WaitCursor
{
public:
    enum Mode { Busy, Idle };

    explicit WaitCursor(Mode mode);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Whether the wait cursor shows now.
    static bool shown();

private:
    static void show(bool busy);

    bool before; // whether it showed when this object was made
};
