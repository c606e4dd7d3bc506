// What an install puts on a machine, checked the way a desktop and a user
// meet it: each program under the prefix starts and shows its first picture
// on a virtual X server, its desktop entry, icons and AppStream metainfo
// pass the desktop's own validators and name the program and each other,
// and its manual page, like the kit's, renders without a warning.
//
// The prefix is the one the install fixture made (INSTALL_PREFIX), or
// INSTALLED_PREFIX from the environment: the unpacked Debian packages, or
// /usr once they are installed with apt-get.
#include <gtest/gtest.h> // before any X11 header

#include "commands.h"
#include "program.h"
#include "xdriver.h"
#include "xserver.h"

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

struct Installed {
    const char *program; // its row in the table of programs: its main window's title and size
    const char *id;      // desktop id: the entry's, the icon's and the metainfo's name
    int probeX, probeY;  // a point of its first picture ...
    Rgb colour;          // ... and the colour there
};

const Installed programs[] = {
    {"tabrin", "org.hierarchies2d.tabrin", 10, 390, {255, 0, 0}},
    {"gyrolet", "org.hierarchies2d.gyrolet", 20, 560, {255, 255, 255}},
    {"velmora", "org.hierarchies2d.velmora", 20, 560, {255, 255, 255}},
};

// Names the row in test listings and failure messages.
void PrintTo(const Installed &row, std::ostream *out) { *out << row.program; }

const int iconSizes[] = {48, 64, 128};

std::string prefix()
{
    const char *fromEnvironment = std::getenv("INSTALLED_PREFIX");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : INSTALL_PREFIX;
}

class InstalledProgram : public testing::TestWithParam<Installed> {
protected:
    std::string share(const std::string &path) const { return prefix() + "/share/" + path; }
    std::string entryPath() const { return share("applications/") + GetParam().id + ".desktop"; }
    std::string metainfoPath() const
    {
        return share("metainfo/") + GetParam().id + ".metainfo.xml";
    }
};

TEST_P(InstalledProgram, StartsAndShowsItsFirstPicture)
{
    const Installed &p = GetParam();
    std::string path = prefix() + "/bin/" + p.program;
    ASSERT_TRUE(isExecutableFile(path)) << path << " is not an executable file";

    VirtualScreen screen;
    Program program(path, screen.display);
    XDriver x(screen.display);
    const ProgramEntry &entry = programEntry(p.program);
    Window window = x.findWindow(entry.title);
    ASSERT_NE(window, 0u) << path << " showed no window titled \"" << entry.title << "\"";
    std::string reshape = reshapeLine(entry.width, entry.height);
    EXPECT_TRUE(program.waitForLine(reshape)) << path << ": no line \"" << reshape << "\"; lines:\n"
                                              << program.linesSince(0);
    EXPECT_TRUE(x.waitForPixel(window, p.probeX, p.probeY, p.colour))
        << path << ": pixel (" << p.probeX << ", " << p.probeY << ") expected " << p.colour
        << ", is " << x.pixel(window, p.probeX, p.probeY);
}

TEST_P(InstalledProgram, DesktopEntryValidatesAndStartsTheProgram)
{
    const Installed &p = GetParam();
    std::string entry = readText(entryPath());
    ASSERT_FALSE(entry.empty()) << "no desktop entry " << entryPath();

    CommandResult validated = runCommand("desktop-file-validate " + quoted(entryPath()));
    EXPECT_EQ(validated.status, 0) << "desktop-file-validate " << entryPath() << ":\n"
                                   << validated.output;
    EXPECT_EQ(validated.output, "") << "desktop-file-validate " << entryPath();

    const struct Field {
        const char *key;
        std::string value;
    } fields[] = {
        {"Type", "Application"},
        {"Exec", p.program},
        {"Icon", p.id},
        {"Terminal", "false"},
        {"Categories", "Education;ComputerScience;"},
    };
    for (const Field &field : fields)
        EXPECT_EQ(desktopValue(entry, field.key), field.value) << entryPath() << ": " << field.key;
}

TEST_P(InstalledProgram, IconOfEachSizeIsInTheHicolorTheme)
{
    const Installed &p = GetParam();
    for (int size : iconSizes) {
        std::string dir = std::to_string(size) + "x" + std::to_string(size);
        std::string path = share("icons/hicolor/" + dir + "/apps/") + p.id + ".png";
        int width = 0, height = 0;
        ASSERT_TRUE(pngSize(path, width, height)) << path << " is no PNG file";
        EXPECT_EQ(width, size) << path;
        EXPECT_EQ(height, size) << path;
    }
}

TEST_P(InstalledProgram, MetainfoValidatesAndNamesTheEntryAndTheProgram)
{
    const Installed &p = GetParam();
    std::string metainfo = readText(metainfoPath());
    ASSERT_FALSE(metainfo.empty()) << "no metainfo " << metainfoPath();

    CommandResult validated =
        runCommand("appstreamcli validate --no-net " + quoted(metainfoPath()));
    EXPECT_EQ(validated.status, 0) << "appstreamcli validate " << metainfoPath() << ":\n"
                                   << validated.output;
    for (const std::string &line : linesOf(validated.output))
        EXPECT_TRUE(line.compare(0, 2, "W:") != 0 && line.compare(0, 2, "E:") != 0)
            << "appstreamcli validate " << metainfoPath() << ": " << line;

    std::string id = p.id;
    const std::string tags[] = {
        "<id>" + id + "</id>",
        "<launchable type=\"desktop-id\">" + id + ".desktop</launchable>",
        "<icon type=\"stock\">" + id + "</icon>",
        std::string("<binary>") + p.program + "</binary>",
    };
    for (const std::string &tag : tags)
        EXPECT_NE(metainfo.find(tag), std::string::npos) << metainfoPath() << " lacks " << tag;
}

// What is wrong with the manual page at `path`, which should be `name`'s,
// or an empty string: the warnings of man's renderer, asked for as Debian's
// lintian asks for them, and a NAME line that does not name `name`.
std::string manualPageFaults(const std::string &path, const std::string &name)
{
    if (readText(path).empty())
        return "no manual page " + path;
    std::string faults;
    // Only the warnings on standard error are kept; the page goes nowhere.
    CommandResult rendered = runCommand("{ LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 "
                                        "man --warnings -E UTF-8 -l -Tutf8 -Z " +
                                        quoted(path) + " >/dev/null; }");
    if (rendered.status != 0 || !rendered.output.empty())
        faults += "man --warnings " + path + " (status " + std::to_string(rendered.status) +
                  "):\n" + rendered.output;
    // lexgrog reads the NAME line as man's index (whatis, apropos) does.
    CommandResult indexed = runCommand("lexgrog " + quoted(path));
    if (indexed.status != 0 || indexed.output.find(": \"" + name + " - ") == std::string::npos)
        faults += "lexgrog " + path + " finds no \"" + name + " - ...\" line: " + indexed.output;
    return faults;
}

TEST_P(InstalledProgram, ManualPageRendersWithoutWarnings)
{
    const Installed &p = GetParam();
    EXPECT_EQ(manualPageFaults(share("man/man1/") + p.program + ".1.gz", p.program), "");
}

TEST(InstalledKit, ManualPageRendersWithoutWarnings)
{
    EXPECT_EQ(manualPageFaults(prefix() + "/share/man/man3/glui.3.gz", "glui"), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, InstalledProgram, testing::ValuesIn(programs),
                         [](const testing::TestParamInfo<Installed> &info) {
                             return std::string(info.param.program);
                         });

} // namespace
