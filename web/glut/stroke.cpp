// Stroke text: GLUT's stroke fonts drawn as line strips in the current
// modelview's units (glutStrokeCharacter, glutStrokeString), each
// character moving the modelview on by its advance, and measured
// (glutStrokeWidth, glutStrokeLength, glutStrokeHeight).
#include "fonts/stroke_fonts.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

// GLUT's font handles are the addresses of these; each points at its table.
void *glutStrokeRoman = const_cast<StrokeFont *>(&glutStrokeRomanFont);
void *glutStrokeMonoRoman = const_cast<StrokeFont *>(&glutStrokeMonoRomanFont);

// Units above the baseline and below it, as both fonts have them.
static const GLfloat strokeAscent = 119.05f, strokeDescent = 33.33f;

static const StrokeFont *_glutStrokeFont(void *handle)
{
    if (handle == &glutStrokeRoman || handle == &glutStrokeMonoRoman)
        return static_cast<const StrokeFont *>(*static_cast<void **>(handle));
    return nullptr;
}

// The glyph of `character`, or null for one the font does not have.
static const StrokeGlyph *_glutStrokeGlyph(const StrokeFont &font, int character)
{
    if (character < 32 || character > 126)
        return nullptr;
    return &font.glyphs[character - 32];
}

static void _glutStroke(const StrokeFont &font, int character)
{
    const StrokeGlyph *glyph = _glutStrokeGlyph(font, character);
    if (!glyph)
        return;
    for (int l = glyph->first; l < glyph->first + glyph->count; l++) {
        const StrokeLine &line = font.lines[l];
        glBegin(GL_LINE_STRIP);
        for (int p = line.first; p < line.first + line.count; p++)
            glVertex2f(font.points[2 * p], font.points[2 * p + 1]);
        glEnd();
    }
    glTranslatef(glyph->advance, 0.0f, 0.0f);
}

void glutStrokeCharacter(void *handle, int character)
{
    if (const StrokeFont *font = _glutStrokeFont(handle))
        _glutStroke(*font, character);
}

// A string drawn character after character; a newline goes back to where
// the line started, one line of the font lower.
void glutStrokeString(void *handle, const unsigned char *string)
{
    const StrokeFont *font = _glutStrokeFont(handle);
    if (!font || !string)
        return;
    GLfloat line = 0.0f; // how far the current line has moved on
    for (const unsigned char *c = string; *c; c++) {
        if (*c == '\n') {
            glTranslatef(-line, -(strokeAscent + strokeDescent), 0.0f);
            line = 0.0f;
            continue;
        }
        if (const StrokeGlyph *glyph = _glutStrokeGlyph(*font, *c)) {
            _glutStroke(*font, *c);
            line += glyph->advance;
        }
    }
}

int glutStrokeWidth(void *handle, int character)
{
    const StrokeFont *font = _glutStrokeFont(handle);
    const StrokeGlyph *glyph = font ? _glutStrokeGlyph(*font, character) : nullptr;
    return glyph ? int(glyph->advance + 0.5f) : 0;
}

// The widest line of the string, in the font's units.
int glutStrokeLength(void *handle, const unsigned char *string)
{
    const StrokeFont *font = _glutStrokeFont(handle);
    if (!font || !string)
        return 0;
    GLfloat widest = 0.0f, line = 0.0f;
    for (const unsigned char *c = string; *c; c++) {
        if (*c == '\n') {
            line = 0.0f;
            continue;
        }
        if (const StrokeGlyph *glyph = _glutStrokeGlyph(*font, *c))
            line += glyph->advance;
        if (line > widest)
            widest = line;
    }
    return int(widest + 0.5f);
}

// The height of a line: the units above the baseline and below it.
GLfloat glutStrokeHeight(void *handle)
{
    return _glutStrokeFont(handle) ? strokeAscent + strokeDescent : 0.0f;
}
