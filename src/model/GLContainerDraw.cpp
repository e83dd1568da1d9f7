// The one place of the model that talks to OpenGL and to the toolkit.
#include <FL/Enumerations.H>
#include <FL/gl.h>

#include <string>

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

void drawArrays(GLenum mode, const double* vertices, const double* colors, std::size_t count) {
    glVertexPointer(4, GL_DOUBLE, 0, vertices);
    glColorPointer(4, GL_DOUBLE, 0, colors);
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
    if (listCount() > 2 && !faces[2].entries.empty())
        drawArrays(GL_TRIANGLES, triangleVertices.data(), triangleColors.data(), 3 * perCopy * faces[2].entries.size());
    glDisable(GL_LIGHTING);
    GLfloat lineWidth = 1;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    glLineWidth(lineWidth * style.scale);
    if (listCount() > 1 && !faces[1].entries.empty())
        drawArrays(GL_LINES, segmentVertices.data(), segmentColors.data(), 2 * perCopy * faces[1].entries.size());
    if (!faces[0].entries.empty()) {
        glPointSize(dotSize * style.scale);
        drawArrays(GL_POINTS, dotVertices.data(), dotColors.data(), perCopy * faces[0].entries.size());
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_ALPHA_TEST);

    if (showNames) drawNames(style);
    glPopClientAttrib();
    glPopAttrib();
}

void GLContainer::drawMarkers(const DrawStyle& style) const {
    if (points.empty()) return;
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    setColor(color);
    glPointSize(markerSize * style.scale);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(4, GL_DOUBLE, 0, pointVertices.data());
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(points.size() * static_cast<std::size_t>(copies)));
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopAttrib();
}

void GLContainer::drawNames(const DrawStyle& style) const {
    if (points.empty()) return;
    setColor(color);
    glPushAttrib(GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    const int fontSize = static_cast<int>(nameFontSize * style.scale + 0.5f);
    if (!style.painter) gl_font(FL_HELVETICA, fontSize);
    for (std::uint32_t position : points.byName()) {
        const std::string text = " " + points.nameAt(position).toString();
        const Point& point = points.pointAt(position);
        double vertex[4];
        point.glVertex(vertex);
        drawLabel(text, vertex, style, fontSize);
        if (!doubled) continue;
        point.glVertexOpposite(vertex);
        drawLabel(text, vertex, style, fontSize);
    }
    glPopAttrib();
}

}  // namespace vorlakine
