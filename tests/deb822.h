// Debian's control-file syntax (deb822) as machine-readable copyright files use it: paragraphs
// separated by blank lines, each of "Name: value" fields whose value may go on over lines that
// start with a space or a tab. For the tests of the package's copyright file, written apart
// from the reader that configuring uses (cmake/RobotCopyright.cmake), so that each checks the
// other.
#pragma once

#include <string>
#include <vector>

namespace deb822 {

struct Field {
    std::string name;
    std::string firstLine;                 // after the colon, without the blanks round it
    std::vector<std::string> continuation; // the lines after it, as written
};

struct Paragraph {
    std::string text; // as written, lines joined by "\n", no "\n" at the end
    std::vector<Field> fields;

    // The field of that name, whatever the case of its letters; nullptr if there is none.
    const Field *find(const std::string &name) const;
};

std::vector<Paragraph> parse(const std::string &text);

// A field's continuation lines as the text they stand for: the first blank of each line taken
// off, and a line "." read as an empty line.
std::string continuationText(const Field &field);

// The paragraphs of libimgui-dev's copyright file that cover libimgui.a, in the file's order:
// each Files paragraph but the packaging's own (every pattern under debian/), and the
// stand-alone License paragraphs of the licences they name without giving the text.
std::vector<Paragraph> imguiNotice(const std::vector<Paragraph> &copyright);

} // namespace deb822
