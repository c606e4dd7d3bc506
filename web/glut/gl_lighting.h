// Fixed-function lighting, as a desktop GL does it: per vertex, in eye
// coordinates, each vertex's colour worked out from the current normal,
// the material and the lights when it is given (glVertex), then
// interpolated across the primitive like any other colour.  So the draw
// program and the unlit path are the same as ever.
#pragma once

#include <GL/gl.h>

enum { glLights = 8 };

struct GlLight {
    bool enabled;
    GLfloat ambient[4], diffuse[4], specular[4];
    GLfloat position[4];      // in eye coordinates, as glLightfv took it
    GLfloat spotDirection[3]; // in eye coordinates
    GLfloat spotExponent, spotCutoff;
    GLfloat attenuation[3]; // constant, linear, quadratic
};

struct GlMaterial {
    GLfloat ambient[4], diffuse[4], specular[4], emission[4];
    GLfloat shininess;
};

struct GlLighting {
    bool enabled;   // GL_LIGHTING
    bool normalize; // GL_NORMALIZE (and GL_RESCALE_NORMAL, which it covers)
    bool colourMaterial;
    GLenum colourMaterialFace, colourMaterialMode;
    GLenum shadeModel;
    GLfloat modelAmbient[4];
    bool localViewer, twoSide;
    GlLight lights[glLights];
    GlMaterial front, back;
};

struct GlState;

// The lighting state of a fresh context: GL's defaults.
void _glLightingReset(GlLighting &lighting);

// glEnable and glDisable of a lighting capability (GL_LIGHTING, GL_LIGHTi,
// GL_COLOR_MATERIAL, GL_NORMALIZE, GL_RESCALE_NORMAL): true when it was one.
bool _glLightingCapability(GLenum capability, bool on);
// Whether such a capability is enabled; false for any other.
bool _glLightingEnabled(GLenum capability);

// The colour of a vertex at object coordinates (x, y, z, w) under the
// current window's lights, with the current normal and colour, as bytes.
void _glLitColour(const GlState &state, const GLfloat *vertex, GLubyte *colour);
