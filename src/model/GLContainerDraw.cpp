// The one place of the model that talks to OpenGL and to the toolkit.
#include <FL/Enumerations.H>
#include <FL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/GLContainer.h"

namespace vorlakine {

namespace {

constexpr float markerSize = 3;
constexpr float dotSize = 5;
constexpr int nameFontSize = 14;

void setColor(const Color& c) {
    double gl[4];
    c.toGL(gl);
    glColor4dv(gl);
}

// OpenGL takes the floats as they are and reads each byte b of a colour as b / 255.
void drawArrays(GLenum mode, const float* vertices, const std::uint8_t* colors, std::size_t count) {
    glVertexPointer(4, GL_FLOAT, 0, vertices);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
}

// Text at a homogeneous position, if that position lies within the view.
void drawLabel(const std::string& text, const double vertex[4], const DrawStyle& style, int fontSize) {
    glRasterPos4dv(vertex);
    GLboolean valid = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (!valid) return;
    if (style.painter)
        style.painter(text.c_str(), fontSize);
    else
        gl_draw(text.c_str());
}

}  // namespace

void GLContainer::draw(const DrawStyle& style) const {
    if (faces.empty()) return;
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_POINT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    if (showNames) drawMarkers(style);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // Faces in the transparent colour (triangles no signs can make short, faces that wait for a
    // missing point) leave no fragment: no opaque black where blending is off, and no depth
    // that would hide what is drawn after them.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);
    const std::size_t perCopy = static_cast<std::size_t>(copies);
    if (faceSlots(2) > 0) drawArrays(GL_TRIANGLES, faceVertices(2), faceColors(2), 3 * perCopy * faceSlots(2));
    glDisable(GL_LIGHTING);
    GLfloat lineWidth = 1;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    glLineWidth(lineWidth * style.scale);
    if (faceSlots(1) > 0) drawArrays(GL_LINES, faceVertices(1), faceColors(1), 2 * perCopy * faceSlots(1));
    if (faceSlots(0) > 0) {
        glPointSize(dotSize * style.scale);
        drawArrays(GL_POINTS, faceVertices(0), faceColors(0), perCopy * faceSlots(0));
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_ALPHA_TEST);

    if (showNames) drawNames(style);
    glPopClientAttrib();
    glPopAttrib();
}

void GLContainer::drawMarkers(const DrawStyle& style) const {
    if (points.count() == 0) return;
    const float* markers = syncPoints();
    countUses();
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    setColor(color);
    glPointSize(markerSize * style.scale);
    // The marker array keeps every stored point; the used ones are picked at drawing time,
    // which costs no more than the names drawn beside them.
    std::vector<GLuint> used;
    used.reserve(points.count() * static_cast<std::size_t>(copies));
    for (std::uint32_t p = 0; p < points.size(); ++p) {
        if (!isUsed(p)) continue;
        const GLuint first = pointSlots[p] * static_cast<GLuint>(copies);
        for (GLuint c = 0; c < static_cast<GLuint>(copies); ++c) used.push_back(first + c);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(4, GL_FLOAT, 0, markers);
    if (!used.empty()) glDrawElements(GL_POINTS, static_cast<GLsizei>(used.size()), GL_UNSIGNED_INT, used.data());
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopAttrib();
}

void GLContainer::drawNames(const DrawStyle& style) const {
    if (points.count() == 0) return;
    setColor(color);
    glPushAttrib(GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    const int fontSize = static_cast<int>(nameFontSize * style.scale + 0.5f);
    if (!style.painter) gl_font(FL_HELVETICA, fontSize);
    countUses();
    for (std::uint32_t position : points.byName()) {
        if (faceUses[position] == 0) continue;
        const std::string text = " " + points.nameAt(position).toString();
        const double* x = points.coordinatesAt(position);
        const std::size_t n = points.stride();
        double vertex[4] = {n > 1 ? x[1] : 0.0, n > 2 ? x[2] : 0.0, n > 3 ? x[3] : 0.0, x[0]};
        drawLabel(text, vertex, style, fontSize);
        if (!doubled) continue;
        for (double& v : vertex) v = -v;
        drawLabel(text, vertex, style, fontSize);
    }
    glPopAttrib();
}

}  // namespace vorlakine
