#pragma once
// Shared by the view and main-window tests: the built-in English texts as the
// current dictionary, and toolkit events delivered through Fl::handle as the X
// event loop would deliver them.

#include <cstdlib>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>

#include "app/Config.h"
#include "app/Dictionary.h"

namespace vorlakine {
namespace testing {

inline const char* programPath()
{
    return VORLAKINE_BINARY_DIR "/Vorlakine.app/Contents/MacOS/Vorlakine";
}

// Installs the one dictionary of the test program, with no language file whatever
// the environment says, before any window is built (windows translate once).
// The configuration is the one the dictionary reads its directories from.
inline Config& testConfig()
{
    static Config* config = nullptr;
    if (!config)
        config = new Config(programPath());
    return *config;
}

inline Dictionary& defaultTexts()
{
    static Dictionary* dictionary = nullptr;
    if (!dictionary) {
        unsetenv("LANG");
        dictionary = new Dictionary(testConfig());
    }
    Dictionary::current = dictionary;
    return *dictionary;
}

// The test process's own home (the test launcher makes one per process).
inline std::string testHome()
{
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : VORLAKINE_BINARY_DIR "/test-home") + "/";
}

inline void settle()
{
    for (int i = 0; i < 20; ++i)
        Fl::wait(0.01);
}

inline void showAndSettle(Fl_Window* window)
{
    window->show();
    window->wait_for_expose();
    Fl::flush();
    settle();
}

// Keys go to the focus widget as the X event loop sends them; a window that holds
// neither the focus nor the pointer is given both first.
inline void aimAt(Fl_Window* window)
{
    if (!Fl::focus() || !window->contains(Fl::focus()))
        Fl::focus(window);
    if (!Fl::belowmouse() || !window->contains(Fl::belowmouse()))
        Fl::belowmouse(window);
}

inline int sendKey(Fl_Window* window, int key, const char* text, int state = 0)
{
    aimAt(window);
    static std::string typed;
    typed = text ? text : "";
    Fl::e_keysym = key;
    Fl::e_original_keysym = key;
    Fl::e_text = &typed[0];
    Fl::e_length = static_cast<int>(typed.size());
    Fl::e_state = state;
    const int used = Fl::handle(FL_KEYBOARD, window);
    Fl::e_state = 0;
    return used;
}

inline int sendMouse(Fl_Window* window, int event, int x, int y, int button, int state = 0)
{
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_x_root = window->x() + x;
    Fl::e_y_root = window->y() + y;
    Fl::e_keysym = FL_Button + button;
    const int buttonBit = button == 1 ? FL_BUTTON1 : button == 2 ? FL_BUTTON2 : FL_BUTTON3;
    Fl::e_state = state | (event == FL_RELEASE ? 0 : buttonBit);
    if (event == FL_PUSH)
        Fl::e_is_click = 0;
    const int used = Fl::handle(event, window);
    Fl::e_state = 0;
    return used;
}

inline int sendShortcut(Fl_Window* window, int key, int state = 0)
{
    aimAt(window);
    static char typed[2];
    typed[0] = static_cast<char>(key);
    Fl::e_keysym = key;
    Fl::e_text = typed;
    Fl::e_length = 1;
    Fl::e_state = state;
    const int used = Fl::handle(FL_SHORTCUT, window);
    Fl::e_state = 0;
    return used;
}

inline int sendDrag(Fl_Window* window, int x0, int y0, int x1, int y1, int button, int state = 0)
{
    sendMouse(window, FL_PUSH, x0, y0, button, state);
    const int used = sendMouse(window, FL_DRAG, x1, y1, button, state);
    sendMouse(window, FL_RELEASE, x1, y1, button, state);
    return used;
}

inline int sendWheel(Fl_Window* window, int x, int y, int dy)
{
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_dx = 0;
    Fl::e_dy = dy;
    aimAt(window);
    return Fl::handle(FL_MOUSEWHEEL, window);
}

inline int shownWindowCount()
{
    int count = 0;
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
        ++count;
    return count;
}

// The colour at a pixel of a frame read with glReadPixels (rows from the bottom).
struct Frame {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    void read(int w, int h)
    {
        width = w;
        height = h;
        rgb.assign(static_cast<size_t>(w) * h * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    }
    const unsigned char* at(int x, int yFromTop) const
    {
        return &rgb[(static_cast<size_t>(height - 1 - yFromTop) * width + x) * 3];
    }
    // How many pixels are close to the colour.
    int count(int r, int g, int b, int tolerance = 40) const
    {
        int n = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            if (std::abs(rgb[i] - r) <= tolerance && std::abs(rgb[i + 1] - g) <= tolerance &&
                std::abs(rgb[i + 2] - b) <= tolerance)
                ++n;
        return n;
    }
    bool operator==(const Frame& other) const { return rgb == other.rgb; }
};

} // namespace testing
} // namespace vorlakine
