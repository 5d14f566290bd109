#include "engine/core/Json.h"

#include <fstream>
#include <sstream>

namespace googly {

Json ReadJsonFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw JsonFileError(path, "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return ParseJsonWithComments(text.str());
    } catch (const Json::exception& e) {
        throw JsonFileError(path, std::string("not valid JSON: ") + e.what());
    } catch (const JsonTooDeep& e) {
        throw JsonFileError(path, e.what());
    }
}

}  // namespace googly
