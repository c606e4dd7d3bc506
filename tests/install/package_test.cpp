// The Debian packages that cpack makes: their names, their dependencies (the
// programs' found by dpkg-shlibdeps, the kit's set by hand), the files each
// holds, their copyright file, and what Debian's lintian says of them.
// Whether the programs in them run and their desktop data and manual pages
// are sound is installed_test's work on the unpacked packages.
#include <gtest/gtest.h>

#include "commands.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string programsPackage = "hierarchies2d";
const std::string kitPackage = "libglui-dev";

std::string architecture()
{
    CommandResult result = runCommand("dpkg --print-architecture");
    return result.output.substr(0, result.output.find('\n'));
}

// The multiarch directory's name, such as x86_64-linux-gnu.
std::string multiarch()
{
    CommandResult result = runCommand("dpkg-architecture -qDEB_HOST_MULTIARCH");
    return result.output.substr(0, result.output.find('\n'));
}

std::string packagePath(const std::string &name)
{
    return std::string(PACKAGES_DIR) + "/" + name + "_" + PROJECT_VERSION + "-1_" + architecture() +
           ".deb";
}

std::string field(const std::string &package, const std::string &name)
{
    CommandResult result = runCommand("dpkg-deb -f " + quoted(packagePath(package)) + " " + name);
    return result.output.substr(0, result.output.find('\n'));
}

// The package names in a Depends field, alternatives included.
std::vector<std::string> dependencyNames(const std::string &depends)
{
    std::vector<std::string> names;
    for (size_t start = 0; start < depends.size();) {
        size_t end = std::min(depends.find_first_of(",|", start), depends.size());
        std::string item = depends.substr(start, end - start);
        size_t first = item.find_first_not_of(' ');
        if (first != std::string::npos)
            names.push_back(item.substr(first, item.find_first_of(" (", first) - first));
        start = end + 1;
    }
    return names;
}

std::vector<std::string> contents(const std::string &package)
{
    std::vector<std::string> paths;
    CommandResult listed = runCommand("dpkg-deb -c " + quoted(packagePath(package)));
    for (const std::string &line : linesOf(listed.output))
        paths.push_back(line.substr(line.rfind(' ') + 1));
    return paths;
}

TEST(Packages, ProgramsDependOnTheLibrariesTheirBinariesLink)
{
    std::string depends = field(programsPackage, "Depends");
    std::vector<std::string> names = dependencyNames(depends);
    for (const char *library : {"libc6", "libglut3.12", "libglu1-mesa"})
        EXPECT_NE(std::find(names.begin(), names.end(), library), names.end())
            << programsPackage << " Depends: \"" << depends << "\" lacks " << library;
    for (const std::string &name : names)
        EXPECT_EQ(name.find("-dev"), std::string::npos)
            << programsPackage << " Depends: \"" << depends << "\" names " << name;
    // dpkg-shlibdeps gives each library the version its symbols need.
    EXPECT_NE(depends.find("libc6 (>= "), std::string::npos)
        << programsPackage << " Depends: \"" << depends << "\"";
}

TEST(Packages, KitDependsOnTheDevelopmentPackagesOfItsHeaderAndLinks)
{
    EXPECT_EQ(field(kitPackage, "Depends"), "libglut-dev, libglu1-mesa-dev, libgl-dev");
}

TEST(Packages, EachHoldsItsFiles)
{
    struct Row {
        std::string package;
        std::string path;
    };
    std::string lib = "./usr/lib/" + multiarch();
    std::vector<Row> rows = {
        {kitPackage, "./usr/include/glui.h"},
        {kitPackage, lib + "/libglui.a"},
        {kitPackage, lib + "/cmake/glui/gluiConfig.cmake"},
        {kitPackage, lib + "/cmake/glui/gluiConfigVersion.cmake"},
        {kitPackage, lib + "/cmake/glui/gluiTargets.cmake"},
        {kitPackage, lib + "/pkgconfig/glui.pc"},
        {kitPackage, "./usr/share/man/man3/glui.3.gz"},
    };
    for (const std::string &package : {programsPackage, kitPackage}) {
        rows.push_back({package, "./usr/share/doc/" + package + "/copyright"});
        rows.push_back({package, "./usr/share/doc/" + package + "/changelog.Debian.gz"});
        rows.push_back({package, "./usr/share/lintian/overrides/" + package});
    }
    for (std::string program : {"tabrin", "gyrolet", "velmora"}) {
        std::string id = "org.hierarchies2d." + program;
        rows.push_back({programsPackage, "./usr/bin/" + program});
        rows.push_back({programsPackage, "./usr/share/applications/" + id + ".desktop"});
        rows.push_back({programsPackage, "./usr/share/metainfo/" + id + ".metainfo.xml"});
        rows.push_back({programsPackage, "./usr/share/man/man1/" + program + ".1.gz"});
        for (std::string size : {"48x48", "64x64", "128x128"}) {
            std::string icon = "./usr/share/icons/hicolor/";
            icon.append(size).append("/apps/").append(id).append(".png");
            rows.push_back({programsPackage, icon});
        }
    }
    std::map<std::string, std::vector<std::string>> files;
    for (const std::string &package : {programsPackage, kitPackage})
        files[package] = contents(package);
    for (const Row &row : rows) {
        const std::vector<std::string> &held = files[row.package];
        EXPECT_NE(std::find(held.begin(), held.end(), row.path), held.end())
            << row.package << " lacks " << row.path;
    }
}

TEST(Packages, KitPkgConfigFileNamesTheInstalledPrefix)
{
    std::string pc =
        readText(std::string(PACKAGES_DIR) + "/root/usr/lib/" + multiarch() + "/pkgconfig/glui.pc");
    EXPECT_EQ(pc.substr(0, pc.find('\n')), "prefix=/usr");
}

// Each package's changelog begins with an entry for the package's own
// version: a new version needs its entry in packaging/debian/changelog.
TEST(Packages, ChangelogBeginsWithThePackagesVersion)
{
    for (const std::string &package : {programsPackage, kitPackage}) {
        std::string path =
            std::string(PACKAGES_DIR) + "/root/usr/share/doc/" + package + "/changelog.Debian.gz";
        CommandResult changelog = runCommand("gzip -dc " + ::quoted(path));
        ASSERT_EQ(changelog.status, 0) << path << ": " << changelog.output;
        std::string first = changelog.output.substr(0, changelog.output.find('\n'));
        std::string version = field(package, "Version");
        EXPECT_EQ(first.find("hierarchies2d (" + version + ") "), 0u)
            << path << " begins \"" << first << "\", not with an entry for " << version;
    }
}

// The copyright file is in Debian's machine-readable form (lintian checks
// its syntax) and holds the project's licence, every line of LICENSE.
TEST(Packages, CopyrightFileHoldsTheLicence)
{
    std::vector<std::string> licence = linesOf(readText(PROJECT_SOURCE_DIR "/LICENSE"));
    ASSERT_FALSE(licence.empty()) << "no " << PROJECT_SOURCE_DIR << "/LICENSE";
    for (const std::string &package : {programsPackage, kitPackage}) {
        std::string path =
            std::string(PACKAGES_DIR) + "/root/usr/share/doc/" + package + "/copyright";
        std::vector<std::string> copyright = linesOf(readText(path));
        ASSERT_FALSE(copyright.empty()) << "no " << path;
        EXPECT_EQ(copyright[0].compare(0, 8, "Format: "), 0) << path << ": " << copyright[0];
        for (const char *wanted : {"Copyright: 2026 the hierarchies2d authors", "License: Expat"})
            EXPECT_NE(std::find(copyright.begin(), copyright.end(), wanted), copyright.end())
                << path << " lacks the line \"" << wanted << "\"";
        for (const std::string &line : licence) {
            std::string indented = line.empty() ? " ." : " " + line;
            EXPECT_NE(std::find(copyright.begin(), copyright.end(), indented), copyright.end())
                << path << " lacks the LICENSE line \"" << line << "\"";
        }
    }
}

// lintian, Debian's package checker, finds no error and no warning in
// either package.  The tags it is told to pass over are named, each with
// its reason, in the packages' overrides files (packaging/debian).
TEST(Packages, LintianFindsNothing)
{
    for (const std::string &package : {programsPackage, kitPackage}) {
        CommandResult checked =
            runCommand("lintian --fail-on error,warning " + quoted(packagePath(package)));
        EXPECT_EQ(checked.status, 0) << "lintian " << packagePath(package) << ":\n"
                                     << checked.output;
        for (const std::string &line : linesOf(checked.output))
            EXPECT_TRUE(line.compare(0, 3, "E: ") != 0 && line.compare(0, 3, "W: ") != 0)
                << "lintian " << packagePath(package) << ": " << line;
    }
}

} // namespace
