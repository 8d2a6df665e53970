#include "deb822.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <set>
#include <sstream>

namespace deb822 {

namespace {

std::string lower(std::string text) {
    // tolower is undefined for most negative values, so each char goes in as an unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string &text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool blank(const std::string &line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

// The short names in a License field's first line: "A or B", "A and B", "A, B", each maybe
// "with X exception". Read word by word: <regex> draws false maybe-uninitialized warnings
// from GCC 12 in the sanitizer build.
std::vector<std::string> licenceNames(const std::string &expression) {
    // Blanks round each comma make it a word of its own when the stream splits the text.
    std::string spaced;
    for (const char c : expression)
        spaced += c == ',' ? std::string(" , ") : std::string(1, c);
    std::vector<std::string> words;
    std::istringstream stream(spaced);
    for (std::string word; stream >> word;)
        words.push_back(word);
    std::vector<std::string> names;
    std::string name;
    // Two separators may meet, as in "A, and B"; the empty name between them is dropped.
    const auto endName = [&] {
        if (!name.empty())
            names.push_back(lower(name));
        name.clear();
    };
    for (size_t i = 0; i < words.size(); ++i) {
        // "GPL-2+ with OpenSSL exception or MIT" gives gpl-2+ and mit: i += 2 and the loop's own
        // step pass over three words. A "with" in any other setting stays part of the name.
        if (lower(words[i]) == "with" && i + 2 < words.size() &&
            lower(words[i + 2]) == "exception") {
            i += 2;
        } else if (words[i] == "," || words[i] == "or" || words[i] == "and") {
            endName();
        } else {
            name += (name.empty() ? "" : " ") + words[i];
        }
    }
    endName();
    return names;
}

} // namespace

const Field *Paragraph::find(const std::string &name) const {
    for (const Field &field : fields)
        if (lower(field.name) == lower(name))
            return &field;
    return nullptr;
}

std::vector<Paragraph> parse(const std::string &text) {
    std::vector<Paragraph> paragraphs;
    Paragraph current;
    // Runs of blank lines leave no text and so add no paragraph. The call after the loop takes the
    // last paragraph, which may have no blank line after it.
    const auto finish = [&] {
        if (!current.text.empty())
            paragraphs.push_back(current);
        current = Paragraph{};
    };
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (blank(line)) {
            finish();
            continue;
        }
        current.text += (current.text.empty() ? "" : "\n") + line;
        // The blank test above has ruled out an empty line, so line[0] is a real character. An
        // indented line before the first field goes into the text alone, as does a line without a
        // colon.
        if (line[0] == ' ' || line[0] == '\t') {
            if (!current.fields.empty())
                current.fields.back().continuation.push_back(line);
        } else if (const auto colon = line.find(':'); colon != std::string::npos) {
            current.fields.push_back({line.substr(0, colon), trimmed(line.substr(colon + 1)), {}});
        }
    }
    finish();
    return paragraphs;
}

std::string continuationText(const Field &field) {
    std::string text;
    for (const std::string &line : field.continuation) {
        const std::string content = line.substr(1);
        text += (content == "." ? "" : content) + "\n";
    }
    return text;
}

std::vector<Paragraph> imguiNotice(const std::vector<Paragraph> &copyright) {
    std::vector<bool> chosen(copyright.size(), false);
    std::set<std::string> wanted;
    for (size_t i = 1; i < copyright.size(); ++i) {
        const Field *files = copyright[i].find("Files");
        if (!files)
            continue;
        std::istringstream words(files->firstLine + " " + continuationText(*files));
        std::string pattern;
        // One pattern outside debian/ is enough to keep the paragraph; a Files field without
        // patterns leaves this true and is passed over.
        bool packaging = true;
        while (words >> pattern)
            packaging = packaging && pattern.rfind("debian/", 0) == 0;
        if (packaging)
            continue;
        chosen[i] = true;
        const Field *licence = copyright[i].find("License");
        if (licence && licence->continuation.empty())
            for (const std::string &name : licenceNames(licence->firstLine))
                wanted.insert(name);
    }
    // A second pass, because a licence's text may stand before the Files paragraph that names it.
    // erase returns 1 only for the first match, so a repeated licence paragraph is taken once.
    for (size_t i = 1; i < copyright.size(); ++i) {
        const Field *licence = copyright[i].find("License");
        if (!copyright[i].find("Files") && licence && wanted.erase(lower(licence->firstLine)))
            chosen[i] = true;
    }
    std::vector<Paragraph> notice;
    for (size_t i = 0; i < copyright.size(); ++i)
        if (chosen[i])
            notice.push_back(copyright[i]);
    return notice;
}

} // namespace deb822
