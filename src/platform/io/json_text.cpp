// Reading data files: size limit, syntax errors with their line, nesting depth and repeated keys.
#include "platform/io/json_text.h"

#include <filesystem>
#include <fstream>
#include <unordered_set>
#include <vector>

#include "platform/io/field_json.h"
#include "platform/io/io.h"

namespace platform::io {
namespace {

// Thrown from the parser callback to stop parsing at once.
struct StructureProblem {
    std::string where;
    std::string reason;
};

// Follows the parse as a stack of open arrays and objects, so a problem can say where it is.
class StructureCheck {
public:
    bool operator()(int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start: open(true); break;
            case json::parse_event_t::array_start: open(false); break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end: --depth_; break;
            case json::parse_event_t::key: key(parsed.get_ref<const std::string&>()); break;
            case json::parse_event_t::value: advance(); break;
        }
        return true;
    }

private:
    struct Frame {
        bool isObject = false;
        long index = -1;
        std::string key;
        // Most objects have a handful of keys: a list searched in order, reused from object to
        // object; a set takes over for large ones so a huge object cannot make this quadratic.
        std::vector<std::string> few;
        std::size_t fewCount = 0;
        std::unordered_set<std::string> many;
        bool insert(const std::string& name) {
            if (!many.empty()) return many.insert(name).second;
            for (std::size_t i = 0; i < fewCount; ++i)
                if (few[i] == name) return false;
            if (fewCount == 32) {
                many.insert(few.begin(), few.end());
                return many.insert(name).second;
            }
            if (fewCount == few.size()) few.emplace_back();
            few[fewCount++] = name;
            return true;
        }
    };

    void advance() {
        if (depth_ > 0 && !frames_[std::size_t(depth_ - 1)].isObject) ++frames_[std::size_t(depth_ - 1)].index;
    }
    void open(bool isObject) {
        advance();
        if (depth_ >= MaxJsonDepth)
            throw StructureProblem{pointer(), "nested deeper than " + std::to_string(MaxJsonDepth) + " levels"};
        if (std::size_t(depth_) == frames_.size()) frames_.emplace_back();
        Frame& frame = frames_[std::size_t(depth_++)];
        frame.isObject = isObject;
        frame.index = -1;
        frame.key.clear();
        frame.fewCount = 0;
        if (!frame.many.empty()) frame.many = {};
    }
    void key(const std::string& name) {
        Frame& frame = frames_[std::size_t(depth_ - 1)];
        frame.key = name;
        if (!frame.insert(name)) throw StructureProblem{pointer(), "key '" + name + "' is given twice"};
    }
    std::string pointer() const {
        std::string out;
        for (int i = 0; i < depth_; ++i) {
            const Frame& frame = frames_[std::size_t(i)];
            out += "/" + (frame.isObject ? pointerStep(frame.key) : std::to_string(frame.index));
        }
        return out;
    }

    std::vector<Frame> frames_;
    int depth_ = 0;
};

// nlohmann's message without its "[json.exception...] parse error at line 1, column 2: " head.
std::string syntaxReason(const json::parse_error& e) {
    std::string message = e.what();
    std::size_t column = message.find("column ");
    std::size_t colon = message.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

std::string lineAndColumn(std::string_view text, std::size_t byte) {
    // nlohmann counts the byte it stopped at from 1.
    std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    int line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string tooLarge(std::uintmax_t bytes) {
    return "file is larger than " + std::to_string(MaxSceneFileBytes / (std::size_t{1024} * 1024)) + " MiB (" +
           std::to_string(bytes) + " bytes)";
}

}  // namespace

bool readTextFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "no such file";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "not a regular file";
        return false;
    }
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > MaxSceneFileBytes) {
        error = tooLarge(size);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    // Read in pieces up to one byte past the limit, in case the file grew since it was measured.
    text.clear();
    text.reserve(std::size_t(ec ? 0 : size));
    char piece[64 * 1024];
    while (in && text.size() <= MaxSceneFileBytes) {
        in.read(piece, sizeof piece);
        text.append(piece, std::size_t(in.gcount()));
    }
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    if (text.size() > MaxSceneFileBytes) {
        error = tooLarge(text.size());
        return false;
    }
    return true;
}

bool parseJsonText(std::string_view text, json& out, std::string& where, std::string& reason) {
    if (text.size() > MaxSceneFileBytes) {
        where.clear();
        reason = tooLarge(text.size());
        return false;
    }
    try {
        StructureCheck check;
        out = json::parse(text.begin(), text.end(), std::ref(check));
        return true;
    } catch (const StructureProblem& problem) {
        where = problem.where;
        reason = problem.reason;
    } catch (const json::parse_error& e) {
        where = lineAndColumn(text, e.byte);
        reason = syntaxReason(e);
    } catch (const json::exception& e) {
        where.clear();
        reason = e.what();
    }
    return false;
}

}  // namespace platform::io
