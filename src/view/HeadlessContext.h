#pragma once
// An OpenGL context without any window system: Mesa through EGL on its surfaceless
// platform. The companion draws its figures in one, with no X server to ask.
//
// EGL rather than OSMesa: libOSMesa exports the gl* entry points itself, and the program's
// one static library already links libGL for the toolkit's windows; two definitions of every
// gl* symbol in one process decide by link order which one a call reaches. Through EGL the
// calls stay with libGL, whose dispatch sends them to the context made current here, so the
// figures run exactly the fixed-function drawing of the screen.

#include <string>

namespace vorlakine {

class HeadlessContext {
public:
    // Makes a compatibility-profile context current on this thread; see ok().
    HeadlessContext();
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    bool ok() const { return current; }
    // Why there is no context, when there is none.
    const std::string& problem() const { return reason; }

private:
    void* display = nullptr;
    void* context = nullptr;
    bool current = false;
    std::string reason;
};

} // namespace vorlakine
