// The web kit's Debian package that cpack makes from the web build: one
// package for every architecture that needs Emscripten, the files it holds
// in Emscripten's sysroot and in its documentation folder, and what
// Debian's lintian says of it.  That the kit in it builds a teacher's page
// is the web consumer's work (build_web_consumer.cmake, teacher_page.test.js).
#include <gtest/gtest.h>

#include "commands.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string package = "libglui-web-dev";
const std::string sysroot = "./usr/share/emscripten/cache/sysroot";

std::string packagePath()
{
    return std::string(PACKAGES_DIR) + "/" + package + "_" + PROJECT_VERSION + "-1_all.deb";
}

std::string field(const std::string &name)
{
    CommandResult result = runCommand("dpkg-deb -f " + quoted(packagePath()) + " " + name);
    return result.output.substr(0, result.output.find('\n'));
}

TEST(WebPackage, ServesEveryArchitectureAndNeedsEmscripten)
{
    EXPECT_EQ(field("Package"), package);
    EXPECT_EQ(field("Architecture"), "all");
    EXPECT_EQ(field("Depends"), "emscripten");
}

TEST(WebPackage, HoldsTheKitInEmscriptensSysrootAndItsDocumentation)
{
    std::string lib = sysroot + "/lib/wasm32-emscripten";
    std::string share = sysroot + "/share/glui-web";
    const std::vector<std::string> wanted = {
        sysroot + "/include/glui.h",
        sysroot + "/include/GL/freeglut.h",
        lib + "/libglui.a",
        lib + "/libwebglut.a",
        lib + "/cmake/glui/gluiConfig.cmake",
        lib + "/cmake/glui/gluiConfigVersion.cmake",
        lib + "/cmake/glui/gluiTargets.cmake",
        lib + "/cmake/glui/GluiWebPage.cmake",
        share + "/glut_web.js",
        share + "/capture_web.js",
        share + "/menu_web.js",
        share + "/window_web.js",
        share + "/edits_web.js",
        share + "/program.html.in",
        share + "/page.js",
        share + "/site.css",
        share + "/calltree.css",
        "./usr/share/doc/" + package + "/copyright",
        "./usr/share/doc/" + package + "/changelog.Debian.gz",
        "./usr/share/lintian/overrides/" + package,
    };
    std::vector<std::string> held;
    CommandResult listed = runCommand("dpkg-deb -c " + quoted(packagePath()));
    for (const std::string &line : linesOf(listed.output))
        held.push_back(line.substr(line.rfind(' ') + 1));
    for (const std::string &path : wanted)
        EXPECT_NE(std::find(held.begin(), held.end(), path), held.end())
            << package << " lacks " << path;
    // Nothing of the site or of the desktop: the kit and its papers only
    // (directories end in a slash).
    const std::vector<std::string> places = {sysroot + "/", "./usr/share/doc/" + package + "/",
                                             "./usr/share/lintian/overrides/"};
    for (const std::string &path : held) {
        if (path.back() == '/')
            continue;
        bool placed = std::any_of(places.begin(), places.end(), [&](const std::string &place) {
            return path.compare(0, place.size(), place) == 0;
        });
        EXPECT_TRUE(placed) << package << " holds " << path;
    }
}

// lintian, Debian's package checker, finds no error and no warning; the
// tags it passes over are in packaging/debian/libglui-web-dev.lintian-overrides.
TEST(WebPackage, LintianFindsNothing)
{
    CommandResult checked = runCommand("lintian --fail-on error,warning " + quoted(packagePath()));
    EXPECT_EQ(checked.status, 0) << "lintian " << packagePath() << ":\n" << checked.output;
    for (const std::string &line : linesOf(checked.output))
        EXPECT_TRUE(line.compare(0, 3, "E: ") != 0 && line.compare(0, 3, "W: ") != 0)
            << "lintian " << packagePath() << ": " << line;
}

} // namespace
