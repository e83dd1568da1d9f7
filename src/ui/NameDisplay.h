#pragma once
// Point names show while the user's own toggle is on or any dialog that refers to points
// by name is open. The drawing keeps one switch for every view; this keeps it in step
// with both reasons.

namespace vorlakine {

class NameDisplay {
public:
    // A dialog that names points was shown or hidden; each is told once.
    static void dialogOpened();
    static void dialogClosed();
    // The user's own toggle (the view's key n, the View menu).
    static void toggleOwn();
    static bool ownOn();
    static int openDialogs() { return dialogs; }

private:
    static void apply(bool show);

    static int dialogs;
    static bool own;
};

} // namespace vorlakine
