// Stroke text: GLUT's stroke fonts drawn as line strips in the current
// modelview's units (glutStrokeCharacter, glutStrokeString), each
// character moving the modelview on by its advance, and measured
// (glutStrokeWidth, glutStrokeLength, glutStrokeHeight).
#include "fonts/stroke_fonts.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <cmath>

// GLUT's font handles are the addresses of these; each points at its table.
void *glutStrokeRoman = const_cast<StrokeFont *>(&glutStrokeRomanFont);
void *glutStrokeMonoRoman = const_cast<StrokeFont *>(&glutStrokeMonoRomanFont);

// Units above the baseline and below it, as both fonts have them.
static const GLfloat strokeAscent = 119.05f, strokeDescent = 33.33f;

static const StrokeFont *_glutStrokeFont(const void *handle)
{
    if (handle == &glutStrokeRoman || handle == &glutStrokeMonoRoman)
        return static_cast<const StrokeFont *>(*static_cast<void *const *>(handle));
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

void glutStrokeCharacter(void *font, int character)
{
    if (const StrokeFont *table = _glutStrokeFont(font))
        _glutStroke(*table, character);
}

// A string drawn character after character; a newline goes back to where
// the line started, one line of the font lower.
void glutStrokeString(void *font, const unsigned char *string)
{
    const StrokeFont *table = _glutStrokeFont(font);
    if (!table || !string)
        return;
    GLfloat line = 0.0f; // how far the current line has moved on
    for (const unsigned char *c = string; *c; c++) {
        if (*c == '\n') {
            glTranslatef(-line, -(strokeAscent + strokeDescent), 0.0f);
            line = 0.0f;
            continue;
        }
        if (const StrokeGlyph *glyph = _glutStrokeGlyph(*table, *c)) {
            _glutStroke(*table, *c);
            line += glyph->advance;
        }
    }
}

int glutStrokeWidth(void *font, int character)
{
    const StrokeFont *table = _glutStrokeFont(font);
    const StrokeGlyph *glyph = table ? _glutStrokeGlyph(*table, character) : nullptr;
    return glyph ? int(std::lround(glyph->advance)) : 0;
}

// The widest line of the string, in the font's units.
int glutStrokeLength(void *font, const unsigned char *string)
{
    const StrokeFont *table = _glutStrokeFont(font);
    if (!table || !string)
        return 0;
    GLfloat widest = 0.0f, line = 0.0f;
    for (const unsigned char *c = string; *c; c++) {
        if (*c == '\n') {
            line = 0.0f;
            continue;
        }
        if (const StrokeGlyph *glyph = _glutStrokeGlyph(*table, *c))
            line += glyph->advance;
        if (line > widest)
            widest = line;
    }
    return int(std::lround(widest));
}

// The height of a line: the units above the baseline and below it.
GLfloat glutStrokeHeight(void *font)
{
    return _glutStrokeFont(font) ? strokeAscent + strokeDescent : 0.0f;
}
