/*
 * Opens a main window for a test and drives its widgets by filling in the toolkit's event fields
 * and passing the events to Fl::handle. FaceWorld opens the window through openShell, collects the
 * dialogs of the test and deletes them before the window. The configuration and the dictionary are
 * made at first use and shared by all windows of the program. Input helpers do not wait for the
 * screen, so a test calls settle() before it reads anything that depends on drawing or on the
 * server.
 */
#include "FaceTesting.h"

#include <cstdlib>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

namespace vorlakine {
namespace facetesting {

Config& testConfig()
{
    static Config config(VORLAKINE_BINARY_DIR "/Vorlakine.app/Contents/MacOS/Vorlakine");
    return config;
}

Dictionary& testDictionary()
{
    // The built-in English texts, whatever language the machine runs in.
    static Dictionary* dictionary = [] {
        // The language has to be set before the Dictionary is made; the 1 replaces a value that is
        // already there.
        setenv("LANG", "C", 1);
        return new Dictionary(testConfig());
    }();
    return *dictionary;
}

Shell* openShell(const std::vector<int>& chars)
{
    static char program[] = "vorlakine-test";
    static char* argv[] = {program, nullptr};
    Shell* shell = new Shell(1, argv, testConfig(), testDictionary(), "", 0);
    // With no characteristics the window is left without a space.
    if (!chars.empty())
        shell->view()->newSpace(CharsVector(chars), Color(0, 0, 0, 255));
    settle();
    return shell;
}

void addPoint(Feel* view, const std::string& name, const std::vector<double>& coords, bool alsoFace)
{
    view->addPoint(Point(view->getChars(), RealVector(coords)), alsoFace, Color(255, 255, 0, 255),
                   PointName::parse(name));
}

void addFace(Feel* view, const std::string& names, const Color& color)
{
    view->addFace(FaceName(names), color);
}

void clickAt(Fl_Widget* widget, int dx, int dy)
{
    Fl_Window* window = widget->as_window() != nullptr ? widget->as_window() : widget->window();
    // Events go to the outermost window, so windows inside other windows are climbed out of first.
    while (window != nullptr && window->window() != nullptr)
        window = window->window();
    if (window == nullptr)
        return;
    // A widget's x() counts from its window, but a window's own x() does not count from itself, so
    // a window contributes 0.
    const int ex = (widget->as_window() != nullptr ? 0 : widget->x()) + dx;
    const int ey = (widget->as_window() != nullptr ? 0 : widget->y()) + dy;
    Fl::e_x = ex;
    Fl::e_y = ey;
    Fl::e_x_root = window->x_root() + ex;
    Fl::e_y_root = window->y_root() + ey;
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    Fl::e_clicks = 0;
    Fl::e_is_click = 1;
    Fl::e_state = FL_BUTTON1;
    Fl::handle(FL_PUSH, window);
    Fl::e_state = 0;
    Fl::handle(FL_RELEASE, window);
    Fl::e_is_click = 0;
}

void click(Fl_Widget* widget)
{
    clickAt(widget, widget->w() / 2, widget->h() / 2);
}

void typeInto(Fl_Input* input, const std::string& text)
{
    Fl_Window* window = input->window();
    while (window != nullptr && window->window() != nullptr)
        window = window->window();
    Fl::focus(input);
    // Selects the whole text, so that the typed text replaces it. An empty text cannot be typed,
    // and the selection is cut instead.
    input->position(0, input->size());
    if (text.empty()) {
        input->cut();
        return;
    }
    static std::string typed;
    typed = text;
    // Fl::e_text is only a pointer, so the text must live while the event is handled. Afterwards
    // it points to an empty text, so that later events do not carry this one.
    Fl::e_text = const_cast<char*>(typed.c_str());
    Fl::e_length = static_cast<int>(typed.size());
    Fl::e_keysym = 'a';
    Fl::e_state = 0;
    Fl::handle(FL_KEYBOARD, window);
    static char nothing[] = "";
    Fl::e_text = nothing;
    Fl::e_length = 0;
}

void settle()
{
    // Each round lets the server answer what the last one sent (maps, exposes).
    for (int i = 0; i < 3; ++i) {
        Fl::flush();
        // Before a display is opened there is no server to wait for.
        if (fl_display != nullptr)
            XSync(fl_display, False);
        Fl::check();
    }
}

int labelWidth(const Fl_Widget* widget)
{
    if (widget->label() == nullptr)
        return 0;
    fl_font(widget->labelfont(), widget->labelsize());
    // A width of 0 going in tells fl_measure not to wrap the text.
    int w = 0, h = 0;
    fl_measure(widget->label(), w, h, 0);
    return w;
}

void expectLabelInside(const Fl_Widget* widget, int reserved)
{
    EXPECT_LE(labelWidth(widget) + reserved, widget->w()) << "label '" << widget->label() << "'";
}

void expectLabelLeftOf(const Fl_Widget* widget, int leftEdge)
{
    EXPECT_LE(labelWidth(widget), widget->x() - leftEdge) << "label '" << widget->label() << "'";
}

std::vector<std::string> texts(const FaceNameList& faces)
{
    std::vector<std::string> out;
    for (const FaceName& f : faces)
        out.push_back(f.toString());
    return out;
}

void FaceWorld::SetUp()
{
    shell = openShell(chars);
    view = shell->view();
}

void FaceWorld::TearDown()
{
    // The last dialog opened is deleted first.
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        (*it)->hide();
        delete *it;
    }
    dialogs.clear();
    shell->hide();
    delete shell;
    settle();
}

FaceNameList allFaces(const Feel* view)
{
    return view->selectFaces(FaceName(), PatternSubset);
}

}  // namespace facetesting
}  // namespace vorlakine
