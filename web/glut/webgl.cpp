// The GPU side of the windows: one WebGL context per top-level window, on
// its canvas; a back buffer (a texture behind a framebuffer, with a depth
// buffer) and a front picture (a texture) per window; one program that
// draws the GL 1.x calls' vertices and one that shows the front pictures.
//
// A swap copies the back buffer into the front picture on the GPU.  At the
// end of the frame (or at once, for a swap outside one) every top-level
// window whose pictures changed is shown: its own front picture over its
// whole canvas, then each subwindow's in its place, clipped to its parent,
// in the order of creation, as the windows stack.  Nothing here waits for
// the GPU: no queries, no reads, but the page's tests' and the program's
// own glReadPixels.
//
// The browser may take a context away (a lost GPU, a driver's restart) and
// give it back later with none of its objects.  While it is lost nothing is
// drawn, shown or read there; the program runs on as ever.  When it comes
// back the same context handle still reaches it (Emscripten's record holds
// the same WebGL object, which the browser keeps across a loss), so only
// the objects are made again, under new names, and every window of that
// canvas is drawn again, as a window system redraws an exposed window.
#include "webgl.h"
#include "gl_errors.h"
#include "gl_state.h"
#include "glut_internal.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <vector>
#include <webgl/webgl1.h>

struct WebglContext {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle;
    int top;                     // the top-level window whose canvas it draws
    GLuint drawProgram;          // vertices with a colour each
    GLint projection, modelview; // its uniforms
    GLint pointSize;
    GLuint vertices;      // the buffer the vertices go through
    GLuint showProgram;   // a window's front picture in its place
    GLint place;          // its uniform: the window's corners
    GLint scale;          // its uniform: the picture's size and the canvas's pixels per pixel
    GLuint corners;       // the unit square it is drawn from
    int using_;           // the program in use: 0 none, 1 draw, 2 show
    unsigned uploaded[2]; // matrix versions in the draw program: projection, modelview
    GLfloat uploadedPointSize;
    bool changed;    // a front picture changed since the canvas showed them
    GlState applied; // the settings the context has, when appliedKnown
    bool appliedKnown;
    bool lost;   // the browser has taken the context away
    int largest; // the widest and highest picture it can draw, in pixels
};

struct WebglWindow {
    int context; // in _webglContexts, -1 for none
    GLuint framebuffer, back, depth, front;
    int width, height; // of its buffers
};

static std::vector<WebglContext> _webglContexts;
static std::vector<WebglWindow> _webglWindows; // by window identifier - 1
static int _webglContextInUse = -1;            // the context WebGL calls go to
static int _webglBound = 0; // the window whose back buffer and settings the context has

// Vertex attribute places, fixed before linking.
enum { webglPosition = 0, webglColour = 1 };

static const char *const webglDrawVertex =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_colour;\n"
    "uniform mat4 u_projection;\n"
    "uniform mat4 u_modelview;\n"
    "uniform float u_pointSize;\n"
    "varying vec4 v_colour;\n"
    "void main() {\n"
    "  gl_Position = u_projection * (u_modelview * a_position);\n"
    "  gl_PointSize = u_pointSize;\n"
    "  v_colour = a_colour;\n"
    "}\n";

static const char *const webglDrawFragment = "precision mediump float;\n"
                                             "varying vec4 v_colour;\n"
                                             "void main() { gl_FragColor = v_colour; }\n";

// u_place: the window's left, bottom, right and top in clip coordinates.
static const char *const webglShowVertex =
    "attribute vec2 a_corner;\n"
    "uniform vec4 u_place;\n"
    "varying vec2 v_at;\n"
    "void main() {\n"
    "  v_at = a_corner;\n"
    "  gl_Position = vec4(mix(u_place.xy, u_place.zw, a_corner), 0.0, 1.0);\n"
    "}\n";

// The canvas has the screen's own pixels, `r` of them to a window's pixel
// each way (u_scale.zw; 1 or more).  Each canvas pixel shows the mean of
// the window's picture over its own square, as if the window's pixels were
// drawn r times as large and each canvas pixel took its share: a line one
// pixel wide is then as heavy wherever it lies, where showing the nearest
// pixel would make it one canvas pixel wide here and two there.  The
// square is at most one window pixel wide, so it meets at most two of them
// each way, and one linear read at the right place between their centres
// weighs them by their share of it (`k` the edge between them).  At a
// whole r every canvas pixel lies in one window pixel and shows it as it
// is.  High precision where there is one: a medium float cannot address
// every pixel of a large picture.
static const char *const webglShowFragment =
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "precision highp float;\n"
    "#else\n"
    "precision mediump float;\n"
    "#endif\n"
    "uniform sampler2D u_picture;\n"
    "uniform vec4 u_scale;\n"
    "varying vec2 v_at;\n"
    "void main() {\n"
    "  vec2 size = u_scale.xy, r = u_scale.zw;\n"
    "  vec2 end = v_at * size + 0.5 / r;\n"
    "  vec2 k = floor(end);\n"
    "  vec2 at = k - 0.5 + clamp((end - k) * r, 0.0, 1.0);\n"
    "  gl_FragColor = texture2D(u_picture, at / size);\n"
    "}\n";

static WebglWindow *_webglWindow(int id)
{
    if (id < 1 || size_t(id) > _webglWindows.size() || _webglWindows[size_t(id - 1)].context < 0)
        return nullptr;
    return &_webglWindows[size_t(id - 1)];
}

static void _webglUse(int context)
{
    if (context == _webglContextInUse)
        return;
    _webglFlush();
    emscripten_webgl_make_context_current(_webglContexts[size_t(context)].handle);
    _webglContextInUse = context;
    _webglBound = 0;
}

// After work of its own (showing, reading), the current window's context,
// back buffer and settings are put back.
static void _webglRestore(void)
{
    _webglBound = 0;
    if (_glutCurrent)
        _webglMakeCurrent(_glutCurrent);
}

static GLuint _webglShader(GLenum kind, const char *source)
{
    GLuint shader = emscripten_glCreateShader(kind);
    emscripten_glShaderSource(shader, 1, &source, nullptr);
    emscripten_glCompileShader(shader);
    return shader;
}

// A program from its two shaders, its attributes at places 0 and 1.  Its
// link status is read once, here, so that a failure says why.
static GLuint _webglProgram(const char *vertex, const char *fragment, const char *first,
                            const char *second)
{
    GLuint program = emscripten_glCreateProgram();
    const GLuint shaders[2] = {_webglShader(GL_VERTEX_SHADER, vertex),
                               _webglShader(GL_FRAGMENT_SHADER, fragment)};
    for (GLuint shader : shaders)
        emscripten_glAttachShader(program, shader);
    emscripten_glBindAttribLocation(program, 0, first);
    if (second)
        emscripten_glBindAttribLocation(program, 1, second);
    emscripten_glLinkProgram(program);
    for (GLuint shader : shaders)
        emscripten_glDeleteShader(shader);
    GLint linked = GL_FALSE;
    emscripten_glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[512] = "";
        emscripten_glGetProgramInfoLog(program, sizeof log, nullptr, log);
        std::fprintf(stderr, "The browser's GLUT could not build its drawing program: %s\n", log);
    }
    return program;
}

static void _webglBuildPrograms(WebglContext &c)
{
    c.drawProgram = _webglProgram(webglDrawVertex, webglDrawFragment, "a_position", "a_colour");
    c.projection = emscripten_glGetUniformLocation(c.drawProgram, "u_projection");
    c.modelview = emscripten_glGetUniformLocation(c.drawProgram, "u_modelview");
    c.pointSize = emscripten_glGetUniformLocation(c.drawProgram, "u_pointSize");
    emscripten_glGenBuffers(1, &c.vertices);

    c.showProgram = _webglProgram(webglShowVertex, webglShowFragment, "a_corner", nullptr);
    c.place = emscripten_glGetUniformLocation(c.showProgram, "u_place");
    c.scale = emscripten_glGetUniformLocation(c.showProgram, "u_scale");
    emscripten_glUseProgram(c.showProgram);
    emscripten_glUniform1i(emscripten_glGetUniformLocation(c.showProgram, "u_picture"), 0);
    static const GLfloat square[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    emscripten_glGenBuffers(1, &c.corners);
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, c.corners);
    emscripten_glBufferData(GL_ARRAY_BUFFER, sizeof square, square, GL_STATIC_DRAW);
    c.using_ = 0;
}

// A context for top-level window `top`'s canvas, which the page has made
// with the identifier glut-canvas-TOP; its place, or -1 without WebGL.
static int _webglNewContext(int top)
{
    char selector[32];
    std::snprintf(selector, sizeof selector, "#glut-canvas-%d", top);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE; // a window is opaque
    attributes.depth = EM_FALSE; // the back buffers have the depth
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE; // edges as a desktop rasterizer draws them
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE; // every showing draws the whole canvas
    attributes.majorVersion = 1;
    attributes.enableExtensionsByDefault = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(selector, &attributes);
    if (handle <= 0) {
        std::fprintf(stderr, "This browser cannot draw with WebGL.\n");
        glutWebNoContext(top);
        return -1;
    }
    WebglContext c = {};
    c.handle = handle;
    c.top = top;
    c.uploadedPointSize = -1.0f;
    _webglContexts.push_back(c);
    int place = int(_webglContexts.size()) - 1;
    _webglUse(place);
    // a texture, a framebuffer and the viewport each have their own limit;
    // a window's pictures need all three
    GLint texture = 0, viewport[2] = {0, 0};
    emscripten_glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    emscripten_glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    _webglContexts.back().largest = std::min({int(texture), int(viewport[0]), int(viewport[1])});
    _webglBuildPrograms(_webglContexts.back());
    return place;
}

static void _webglSizeTexture(GLuint texture, int width, int height)
{
    emscripten_glBindTexture(GL_TEXTURE_2D, texture);
    emscripten_glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                            nullptr);
}

static GLuint _webglTexture(void)
{
    GLuint texture;
    emscripten_glGenTextures(1, &texture);
    emscripten_glBindTexture(GL_TEXTURE_2D, texture);
    // linear, for the showing's reads between pixels (webglShowFragment)
    emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// The window's buffers at its record's size; their contents are gone.
static void _webglSizeBuffers(WebglWindow &w, int width, int height)
{
    w.width = width;
    w.height = height;
    _webglSizeTexture(w.back, width, height);
    _webglSizeTexture(w.front, width, height);
    emscripten_glBindRenderbuffer(GL_RENDERBUFFER, w.depth);
    emscripten_glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
}

// The window's framebuffer, its back and front pictures and its depth
// buffer, made anew in the context in use.
static void _webglMakeBuffers(WebglWindow &w, int width, int height)
{
    w.back = _webglTexture();
    w.front = _webglTexture();
    emscripten_glGenRenderbuffers(1, &w.depth);
    _webglSizeBuffers(w, width, height);
    emscripten_glGenFramebuffers(1, &w.framebuffer);
    emscripten_glBindFramebuffer(GL_FRAMEBUFFER, w.framebuffer);
    emscripten_glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, w.back,
                                      0);
    emscripten_glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                         w.depth);
}

bool _webglCreateWindow(int id)
{
    GlutWindow *window = _glutWindow(id);
    if (!window)
        return false;
    if (_webglWindows.size() < size_t(id))
        _webglWindows.resize(size_t(id), WebglWindow{-1, 0, 0, 0, 0, 0, 0});
    int context = -1;
    if (window->parent) {
        const WebglWindow *top = _webglWindow(_glutTopOf(id));
        context = top ? top->context : -1;
    } else {
        context = _webglNewContext(id);
    }
    if (context < 0)
        return false;
    _webglUse(context);
    // a window asked for larger than the browser can draw is made as large
    // as it can, as a window manager keeps a window within the screen
    int largest = _webglContexts[size_t(context)].largest;
    if (window->width > largest || window->height > largest) {
        window->width = std::min(window->width, largest);
        window->height = std::min(window->height, largest);
        glutWebPlaceWindow(id, window->x, window->y, window->width, window->height);
    }
    WebglWindow &w = _webglWindows[size_t(id - 1)];
    w.context = context;
    _webglMakeBuffers(w, window->width, window->height);
    _webglContexts[size_t(context)].changed = true;
    _webglRestore();
    return true;
}

void _webglPlaceWindow(int id)
{
    const GlutWindow *window = _glutWindow(id);
    WebglWindow *w = _webglWindow(id);
    if (!window || !w)
        return;
    _webglContexts[size_t(w->context)].changed = true;
    // a lost context's buffers are made at the windows' sizes when it comes back
    if (_webglContexts[size_t(w->context)].lost ||
        (w->width == window->width && w->height == window->height))
        return;
    _webglFlush();
    _webglUse(w->context);
    _webglSizeBuffers(*w, window->width, window->height);
    _webglRestore();
}

bool _webglReady(void)
{
    return _webglBound != 0 && _webglBound == _glutCurrent &&
           !_webglContexts[size_t(_webglContextInUse)].lost;
}

// What the context now has of the settings: `s`'s.  The matrices, the
// colour and the arrays are no settings of the context and are not kept.
static void _webglKnowSettings(WebglContext &c, const GlState &s)
{
    GlState &a = c.applied;
    std::memcpy(a.viewport, s.viewport, sizeof a.viewport);
    std::memcpy(a.clearColour, s.clearColour, sizeof a.clearColour);
    std::memcpy(a.scissor, s.scissor, sizeof a.scissor);
    std::memcpy(a.polygonOffset, s.polygonOffset, sizeof a.polygonOffset);
    a.clearDepth = s.clearDepth;
    a.lineWidth = s.lineWidth;
    a.capabilities = s.capabilities;
    a.blendSource = s.blendSource;
    a.blendDestination = s.blendDestination;
    a.depthFunction = s.depthFunction;
    a.depthMask = s.depthMask;
    a.cullFace = s.cullFace;
    a.frontFace = s.frontFace;
    c.appliedKnown = true;
}

// The capabilities a window may enable, by their bits in GlState.
static const struct {
    unsigned bit;
    GLenum capability;
} webglCapabilities[] = {
    {glCapBlend, GL_BLEND},
    {glCapDepthTest, GL_DEPTH_TEST},
    {glCapScissorTest, GL_SCISSOR_TEST},
    {glCapCullFace, GL_CULL_FACE},
    {glCapPolygonOffsetFill, GL_POLYGON_OFFSET_FILL},
    {glCapDither, GL_DITHER},
};

// Whether a setting is as the context has it, part by part for an array.
template <typename T> static bool _webglSame(const T &a, const T &b) { return a == b; }
template <typename T, size_t N> static bool _webglSame(const T (&a)[N], const T (&b)[N])
{
    return std::equal(a, a + N, b);
}

// The window's settings into the context, which its siblings share: those
// that differ from what the context has.
static void _webglApply(WebglContext &c, const GlState &s)
{
    const GlState &a = c.applied;
    bool all = !c.appliedKnown;
    auto differ = [all](const auto &was, const auto &now) { return all || !_webglSame(was, now); };
    if (differ(a.viewport, s.viewport))
        emscripten_glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    if (differ(a.clearColour, s.clearColour))
        emscripten_glClearColor(s.clearColour[0], s.clearColour[1], s.clearColour[2],
                                s.clearColour[3]);
    if (differ(a.clearDepth, s.clearDepth))
        emscripten_glClearDepthf(s.clearDepth);
    if (differ(a.lineWidth, s.lineWidth))
        emscripten_glLineWidth(s.lineWidth);
    for (const auto &capability : webglCapabilities) {
        bool on = (s.capabilities & capability.bit) != 0;
        if (all || on != ((a.capabilities & capability.bit) != 0))
            (on ? emscripten_glEnable : emscripten_glDisable)(capability.capability);
    }
    if (differ(a.blendSource, s.blendSource) || differ(a.blendDestination, s.blendDestination))
        emscripten_glBlendFunc(s.blendSource, s.blendDestination);
    if (differ(a.depthFunction, s.depthFunction))
        emscripten_glDepthFunc(s.depthFunction);
    if (differ(a.depthMask, s.depthMask))
        emscripten_glDepthMask(s.depthMask);
    if (differ(a.cullFace, s.cullFace))
        emscripten_glCullFace(s.cullFace);
    if (differ(a.frontFace, s.frontFace))
        emscripten_glFrontFace(s.frontFace);
    if (differ(a.scissor, s.scissor))
        emscripten_glScissor(s.scissor[0], s.scissor[1], s.scissor[2], s.scissor[3]);
    if (differ(a.polygonOffset, s.polygonOffset))
        emscripten_glPolygonOffset(s.polygonOffset[0], s.polygonOffset[1]);
    _webglKnowSettings(c, s);
}

void _webglApplySettings(void)
{
    _webglFlush();
    if (_webglReady())
        _webglApply(_webglContexts[size_t(_webglContextInUse)], *_glState);
}

void _webglMakeCurrent(int id)
{
    const WebglWindow *w = _webglWindow(id);
    const GlutWindow *window = _glutWindow(id);
    if (!w || !window)
        return;
    _webglUse(w->context);
    if (_webglBound == id)
        return;
    _webglFlush();
    _webglBound = id;
    emscripten_glBindFramebuffer(GL_FRAMEBUFFER, w->framebuffer);
    _webglApply(_webglContexts[size_t(w->context)], *window->gl);
}

// The matrices a draw is made under.
struct WebglMatrices {
    unsigned versions[2]; // the projection's and the modelview's, unique over all windows
    GlMatrix projection, modelview;
    GLfloat pointSize;
};

static void _webglUseDrawProgram(WebglContext &c)
{
    if (c.using_ == 1)
        return;
    emscripten_glUseProgram(c.drawProgram);
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, c.vertices);
    emscripten_glEnableVertexAttribArray(webglPosition);
    emscripten_glEnableVertexAttribArray(webglColour);
    emscripten_glVertexAttribPointer(webglPosition, 4, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                                     nullptr);
    emscripten_glVertexAttribPointer(webglColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex),
                                     // GL takes a place in the bound buffer as a pointer
                                     // NOLINTNEXTLINE(performance-no-int-to-ptr)
                                     reinterpret_cast<const void *>(offsetof(GlVertex, colour)));
    c.using_ = 1;
}

// The draw program's uniforms as `m` has them; a version seen is that very
// matrix.
static void _webglSetMatrices(WebglContext &c, const WebglMatrices &m)
{
    if (c.uploaded[0] != m.versions[0]) {
        emscripten_glUniformMatrix4fv(c.projection, 1, GL_FALSE, m.projection.m);
        c.uploaded[0] = m.versions[0];
    }
    if (c.uploaded[1] != m.versions[1]) {
        emscripten_glUniformMatrix4fv(c.modelview, 1, GL_FALSE, m.modelview.m);
        c.uploaded[1] = m.versions[1];
    }
    if (c.uploadedPointSize != m.pointSize) {
        emscripten_glUniform1f(c.pointSize, m.pointSize);
        c.uploadedPointSize = m.pointSize;
    }
}

// A GL 1.x program draws a picture a block at a time, each block a draw of
// its own: a slider's bevel is a dozen rectangles.  So the draws wait, their
// vertices in one array, until something else goes to WebGL (a clear, a
// read, a change of window or of a setting, the swap); then the array goes
// in one upload and the draws follow over it.  Blocks of points, separate
// lines or triangles in a row under the same matrices become one draw,
// since each of their primitives is drawn on its own anyway.
struct WebglDrawCall {
    GLenum mode;
    int first, count; // in the waiting vertices
    WebglMatrices matrices;
};
static std::vector<GlVertex> _webglWaitingVertices;
static std::vector<WebglDrawCall> _webglWaitingDraws;

void _webglFlush(void)
{
    if (_webglWaitingDraws.empty())
        return;
    WebglContext &c = _webglContexts[size_t(_webglContextInUse)];
    _webglUseDrawProgram(c);
    emscripten_glBufferData(GL_ARRAY_BUFFER,
                            GLsizeiptr(_webglWaitingVertices.size() * sizeof(GlVertex)),
                            _webglWaitingVertices.data(), GL_STREAM_DRAW);
    for (const WebglDrawCall &draw : _webglWaitingDraws) {
        _webglSetMatrices(c, draw.matrices);
        emscripten_glDrawArrays(draw.mode, draw.first, draw.count);
    }
    _webglWaitingDraws.clear();
    _webglWaitingVertices.clear();
}

static bool _webglSameMatrices(const WebglMatrices &m, const GlState &s)
{
    return m.versions[0] == s.version[1] && m.versions[1] == s.version[0] &&
           m.pointSize == s.pointSize;
}

void _webglDraw(GLenum mode, const GlVertex *vertices, int count)
{
    if (!_webglReady() || count <= 0)
        return;
    const GlState &s = *_glState;
    bool separate = mode == GL_POINTS || mode == GL_LINES || mode == GL_TRIANGLES;
    WebglDrawCall *last = _webglWaitingDraws.empty() ? nullptr : &_webglWaitingDraws.back();
    if (separate && last && last->mode == mode && _webglSameMatrices(last->matrices, s)) {
        last->count += count;
    } else {
        WebglDrawCall draw = {
            mode,
            int(_webglWaitingVertices.size()),
            count,
            {{s.version[1], s.version[0]}, _glTop(s, 1), _glTop(s, 0), s.pointSize}};
        _webglWaitingDraws.push_back(draw);
    }
    _webglWaitingVertices.insert(_webglWaitingVertices.end(), vertices, vertices + count);
}

void _webglSwap(int id)
{
    WebglWindow *w = _webglWindow(id);
    if (!w || _webglContexts[size_t(w->context)].lost)
        return;
    _webglMakeCurrent(id);
    _webglFlush();
    emscripten_glBindTexture(GL_TEXTURE_2D, w->front);
    emscripten_glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w->width, w->height);
    _webglContexts[size_t(w->context)].changed = true;
    if (!_glutFrameRunning())
        _webglPresent();
}

// A window's part of the canvas, in pixels from the canvas's top-left.
struct WebglBox {
    int left, top, right, bottom;
};

// The canvas: its size in window pixels, and its own pixels per window
// pixel each way.
struct WebglCanvas {
    int width, height;
    GLfloat ratioX, ratioY;
};

// Window `id` at (x, y) in its top-level window, clipped to `clip`, then
// its subwindows over it.
static void _webglShowTree(const WebglContext &c, int id, int x, int y, WebglBox clip,
                           const WebglCanvas &canvas)
{
    const WebglWindow *w = _webglWindow(id);
    if (!w)
        return;
    WebglBox box = {x, y, x + w->width, y + w->height};
    WebglBox shown = {box.left > clip.left ? box.left : clip.left,
                      box.top > clip.top ? box.top : clip.top,
                      box.right < clip.right ? box.right : clip.right,
                      box.bottom < clip.bottom ? box.bottom : clip.bottom};
    if (shown.left >= shown.right || shown.top >= shown.bottom)
        return;
    // the canvas's pixels whose centres lie in the shown part
    auto deviceX = [&canvas](int px) { return int(std::lround(GLfloat(px) * canvas.ratioX)); };
    auto deviceY = [&canvas](int py) { return int(std::lround(GLfloat(py) * canvas.ratioY)); };
    int bottom = deviceY(canvas.height) - deviceY(shown.bottom);
    emscripten_glScissor(deviceX(shown.left), bottom, deviceX(shown.right) - deviceX(shown.left),
                         deviceY(shown.bottom) - deviceY(shown.top));
    auto clipX = [&canvas](int px) { return 2.0f * GLfloat(px) / GLfloat(canvas.width) - 1.0f; };
    auto clipY = [&canvas](int py) { return 1.0f - 2.0f * GLfloat(py) / GLfloat(canvas.height); };
    emscripten_glUniform4f(c.place, clipX(box.left), clipY(box.bottom), clipX(box.right),
                           clipY(box.top));
    emscripten_glUniform4f(c.scale, GLfloat(w->width), GLfloat(w->height), canvas.ratioX,
                           canvas.ratioY);
    emscripten_glBindTexture(GL_TEXTURE_2D, w->front);
    emscripten_glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    for (const GlutWindow &child : _glutWindows)
        if (child.parent == id && !child.hidden)
            _webglShowTree(c, child.id, x + child.x, y + child.y, shown, canvas);
}

static void _webglShow(int context)
{
    WebglContext &c = _webglContexts[size_t(context)];
    const GlutWindow *top = _glutWindow(c.top);
    if (!top)
        return;
    _webglUse(context);
    // the page gives the canvas the screen's pixels (glut_web.js); the
    // browser may give it fewer, and the drawing buffer says what it has
    int pixelsWide = top->width, pixelsHigh = top->height;
    emscripten_webgl_get_drawing_buffer_size(c.handle, &pixelsWide, &pixelsHigh);
    WebglCanvas canvas = {top->width, top->height,
                          std::max(1.0f, GLfloat(pixelsWide) / GLfloat(top->width)),
                          std::max(1.0f, GLfloat(pixelsHigh) / GLfloat(top->height))};
    emscripten_glBindFramebuffer(GL_FRAMEBUFFER, 0);
    emscripten_glViewport(0, 0, pixelsWide, pixelsHigh);
    for (const auto &capability : webglCapabilities)
        emscripten_glDisable(capability.capability);
    emscripten_glEnable(GL_SCISSOR_TEST);
    if (c.using_ != 2) {
        emscripten_glUseProgram(c.showProgram);
        emscripten_glBindBuffer(GL_ARRAY_BUFFER, c.corners);
        emscripten_glEnableVertexAttribArray(webglPosition);
        emscripten_glDisableVertexAttribArray(webglColour);
        emscripten_glVertexAttribPointer(webglPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        c.using_ = 2;
    }
    WebglBox whole = {0, 0, top->width, top->height};
    _webglShowTree(c, c.top, 0, 0, whole, canvas);
    c.changed = false;
    c.appliedKnown = false; // the showing changed the viewport, the scissor and more
}

void _webglPresent(void)
{
    _webglFlush();
    bool shown = false;
    for (size_t i = 0; i < _webglContexts.size(); i++) {
        if (_webglContexts[i].changed && !_webglContexts[i].lost) {
            _webglShow(int(i));
            shown = true;
        }
    }
    if (shown)
        _webglRestore();
}

void _webglReadErrors(void)
{
    _webglFlush();
    for (GLenum error = _glTakeError(); error != GL_NO_ERROR; error = _glTakeError())
        glutWebGlError(int(error));
    for (size_t i = 0; i < _webglContexts.size(); i++) {
        // a lost context has one error to tell, its loss, which the page
        // already knows from the canvas
        if (_webglContexts[i].lost)
            continue;
        _webglUse(int(i));
        for (GLenum error = emscripten_glGetError(); error != GL_NO_ERROR;
             error = emscripten_glGetError())
            glutWebGlError(int(error));
    }
    _webglRestore();
}

bool _webglFrontPixels(int id, GLubyte *rgba)
{
    const WebglWindow *w = _webglWindow(id);
    if (!w || _webglContexts[size_t(w->context)].lost)
        return false;
    _webglFlush();
    _webglUse(w->context);
    GLuint framebuffer;
    emscripten_glGenFramebuffers(1, &framebuffer);
    emscripten_glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    emscripten_glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, w->front,
                                      0);
    std::vector<GLubyte> rows(size_t(w->width) * size_t(w->height) * 4);
    emscripten_glReadPixels(0, 0, w->width, w->height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    emscripten_glDeleteFramebuffers(1, &framebuffer);
    size_t row = size_t(w->width) * 4;
    for (int y = 0; y < w->height; y++)
        std::copy_n(&rows[size_t(w->height - 1 - y) * row], row, rgba + size_t(y) * row);
    _webglRestore();
    return true;
}

int _webglLargest(int id)
{
    const WebglWindow *w = _webglWindow(_glutTopOf(id));
    return w ? _webglContexts[size_t(w->context)].largest : 1 << 30;
}

// The context of top-level window `top`'s canvas, or null.
static WebglContext *_webglContextOf(int top)
{
    const WebglWindow *w = _webglWindow(top);
    return w ? &_webglContexts[size_t(w->context)] : nullptr;
}

// The canvas of top-level window `top` has lost its context, and the page
// has asked the browser to give it back.
extern "C" EMSCRIPTEN_KEEPALIVE void glutWebContextLost(int top)
{
    WebglContext *c = _webglContextOf(top);
    if (c)
        c->lost = true;
}

// The context is back with none of its objects: its programs and buffers,
// and every window's buffers, made again; what the context is known to
// have forgotten; every window of the canvas drawn again.
extern "C" EMSCRIPTEN_KEEPALIVE void glutWebContextRestored(int top)
{
    WebglContext *c = _webglContextOf(top);
    if (!c || !c->lost)
        return;
    c->lost = false;
    int context = int(c - _webglContexts.data());
    _webglContextInUse = -1;
    _webglUse(context);
    _webglBuildPrograms(*c);
    c->uploaded[0] = c->uploaded[1] = 0;
    c->uploadedPointSize = -1.0f;
    c->appliedKnown = false;
    c->changed = true;
    for (GlutWindow &window : _glutWindows) {
        WebglWindow *w = _webglWindow(window.id);
        if (!w || w->context != context)
            continue;
        _webglMakeBuffers(*w, window.width, window.height);
        window.redisplay = true;
    }
    _webglRestore();
    _glutRequestFrame();
}

// The page gave top-level window `top`'s canvas another number of pixels
// (the screen's density changed), which empties it: it is shown again.
extern "C" EMSCRIPTEN_KEEPALIVE void glutWebCanvasResized(int top)
{
    WebglContext *c = _webglContextOf(top);
    if (!c)
        return;
    c->changed = true;
    _glutRequestFrame();
}
