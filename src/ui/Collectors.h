#pragma once
// Where a point or face picked in the point list or on the view goes: into the collector of
// the main window's dialog that the user worked in last. A dialog's collector is the dialog
// itself where it is a NameCollector, else its point collector (a ConstructChooser) or its
// face chooser; points go to a point collector first, faces to a face chooser first.

#include "model/Names.h"

namespace vorlakine {

class FaceChooser;
class Look;

// Starts noting which window gains the focus, is clicked or typed in (once per program).
void watchDialogFocus();

// Whether the dialog has a collector of names.
bool collectsNames(Look* dialog);

// The shown dialog of the main window that collects names and was worked in last; null
// when there is none.
Look* lastCollectingDialog(const Look* mainWindow);

// Puts the points (or the one face) into the dialog's collector, showing the tab that holds
// it; false when the dialog has no collector that takes them. A point given to a dialog with
// only a face chooser selects the faces on it; a face given to one with only a point
// collector gives it its corners.
bool collectPoints(Look* dialog, const FaceName& points);
bool collectFace(Look* dialog, const FaceName& face);

// Adds the faces matching the pattern in that mode to the chooser's selection, as a user
// choosing the mode, typing the pattern and pressing "+ Pattern" does.
void selectMatching(FaceChooser* chooser, const FaceName& pattern, int mode);

} // namespace vorlakine
