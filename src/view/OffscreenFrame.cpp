/*
 * Gives drawing a framebuffer object as its target for the lifetime of an OffscreenFrame, and
 * reads pixels back from it or from a window's buffers. The constructor binds it, readRgb copies
 * the colours, and the destructor restores the earlier binding, so frames must end in the reverse
 * order of their making. The macro has to stand before the GL headers, as it makes glext.h declare
 * the framebuffer functions.
 */
#define GL_GLEXT_PROTOTYPES
#include "view/OffscreenFrame.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace vorlakine {

bool OffscreenFrame::fits(int width, int height)
{
    GLint renderbuffer = 0;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return width > 0 && height > 0 && width <= renderbuffer && height <= renderbuffer && width <= viewport[0] &&
           height <= viewport[1];
}

OffscreenFrame::OffscreenFrame(int w, int h) : width(w), height(h)
{
    // Saved ahead of the size check, because the destructor binds it again even when no
    // framebuffer was made.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if (!fits(w, h))
        return;
    // Errors left by earlier calls are drained, or the check below would blame them on this frame.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(2, renderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
    // The depth of Mesa's windows: where lines lie on faces, the depth test decides alike.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Storage that could not be had (memory) leaves the framebuffer incomplete.
    complete = glGetError() == GL_NO_ERROR && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
}

OffscreenFrame::~OffscreenFrame()
{
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (framebuffer)
        glDeleteFramebuffers(1, &framebuffer);
    // Both names are generated in one call, so the first stands for the pair.
    if (renderbuffers[0])
        glDeleteRenderbuffers(2, renderbuffers);
}

std::vector<unsigned char> OffscreenFrame::readRgb() const
{
    // The empty result fails the size check in writePng.
    if (!complete)
        return {};
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // The default alignment of 4 would pad rows: 5 pixels take 15 bytes but would fill 16,
    // overrunning the tightly sized vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPopClientAttrib();
    return rgb;
}

// GL_BACK and GL_FRONT exist only in a window's own framebuffer, so that one must be bound. The
// packing is restored afterwards; the read buffer stays as chosen here.
std::vector<unsigned char> readDrawnRgb(int width, int height, bool backBuffer)
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(backBuffer ? GL_BACK : GL_FRONT);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPopClientAttrib();
    return rgb;
}

} // namespace vorlakine
