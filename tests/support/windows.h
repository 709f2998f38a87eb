#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class MyBaseDlg;
class ZGui;

// The windows of a test: the main screen it starts with, the dialogs it runs, and what is left of
// them when it ends.
namespace Windows {

// The main screen of an interactive start, shown on the screen; null when it never shows.
std::unique_ptr<ZGui> shownMainScreen();

// Runs action on the dialog once its exec has shown it. A dialog that the action leaves open (a
// test that went wrong) is rejected with Esc after five seconds, so that exec returns and the
// test can fail.
void whileRunning(MyBaseDlg* dialog, std::function<void()> action);

// How many top-level windows are left once the deletions that wait for the event loop are done.
qsizetype left();

} // namespace Windows
