#include "testsupport/scene_log.h"

#include <fstream>
#include <sstream>

namespace testsupport {

std::vector<std::pair<std::string, std::string>> sceneLogEnvironment(const std::string &logPath) {
    return {{"LD_PRELOAD", TESTSUPPORT_SCENE_PRELOAD}, {"TESTSUPPORT_SCENE_LOG", logPath}};
}

// One line a frame: "frame <n> depth <0|1> quads <q> translations <k> x y z ... turns <k> a ..."
std::vector<SceneFrame> readSceneLog(const std::string &logPath) {
    std::ifstream file(logPath);
    std::vector<SceneFrame> frames;
    std::string line;
    while (std::getline(file, line) && !file.eof()) { // eof: the last line has no newline yet
        std::istringstream fields(line);
        SceneFrame f;
        std::string word;
        int depth = 0;
        size_t count = 0;
        fields >> word >> f.number >> word >> depth >> word >> f.quads >> word >> count;
        f.depthTest = depth != 0;
        f.translations.resize(count);
        for (auto &t : f.translations)
            fields >> t[0] >> t[1] >> t[2];
        fields >> word >> count;
        f.turns.resize(count);
        for (float &a : f.turns)
            fields >> a;
        if (!fields)
            break;
        frames.push_back(f);
    }
    return frames;
}

} // namespace testsupport
