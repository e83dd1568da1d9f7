#pragma once
// Support for the tests of the face chooser, the remove, transform and settings
// dialogs and the soak test: a main window with a model, and user actions sent
// through the toolkit's event handling.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <FL/Fl_Input.H>
#include <FL/Fl_Widget.H>

#include "app/Config.h"
#include "app/Dictionary.h"
#include "geometry/Chars.h"
#include "model/Color.h"
#include "model/Names.h"
#include "ui/Shell.h"
#include "view/Feel.h"

namespace vorlakine {
namespace facetesting {

// The configuration and the texts of the test program, made once as main() makes them.
Config& testConfig();
Dictionary& testDictionary();

// A shown main window holding a new empty space of the given characteristics.
Shell* openShell(const std::vector<int>& chars);

// Adds a point under a fixed name (its one-point face only when alsoFace).
void addPoint(Feel* view, const std::string& name, const std::vector<double>& coords,
              bool alsoFace = false);
// Adds the face named by the text ("A1 B1"), in the given colour.
void addFace(Feel* view, const std::string& names, const Color& color = Color(200, 40, 40, 255));

// A press and release of mouse button 1 at the middle of the widget (or at the
// given point inside it), through Fl::handle as the event loop delivers them.
void click(Fl_Widget* widget);
void clickAt(Fl_Widget* widget, int dx, int dy);
// Replaces the input's text the way typing does: focus, select all, one keyboard event.
void typeInto(Fl_Input* input, const std::string& text);
// Lets the toolkit process what is pending.
void settle();

// The pixel width of a widget's label in its own font.
int labelWidth(const Fl_Widget* widget);
// A label drawn inside its widget (a push button) fits, `reserved` pixels spared
// (a round or check button's mark, a return button's arrow).
void expectLabelInside(const Fl_Widget* widget, int reserved = 6);
// A label drawn left of its widget (an input) fits between leftEdge and the widget.
void expectLabelLeftOf(const Fl_Widget* widget, int leftEdge);

// The faces of a list as texts, for readable comparisons.
std::vector<std::string> texts(const FaceNameList& faces);

// A shown main window with a space, and the dialogs a test opens from it; all are
// deleted again (dialogs first) when the test ends.
class FaceWorld : public ::testing::Test {
protected:
    explicit FaceWorld(std::vector<int> chars = {1, 1, 1}) : chars(std::move(chars)) {}
    void SetUp() override;
    void TearDown() override;
    template <typename Dialog>
    Dialog* keep(Dialog* dialog)
    {
        dialogs.push_back(dialog);
        settle();
        return dialog;
    }

    std::vector<int> chars;
    Shell* shell = nullptr;
    Feel* view = nullptr;
    std::vector<Look*> dialogs;
};

// Every face the space holds, by the writers' query (mode 1, empty pattern).
FaceNameList allFaces(const Feel* view);

}  // namespace facetesting
}  // namespace vorlakine
