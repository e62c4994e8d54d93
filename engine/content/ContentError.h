#pragma once
// A problem in a content file: which file, where in it (a JSON pointer such as
// "/objects/2/components/0/speed") and what is wrong. what() reads
// "content/scenes/sandbox.json: /objects/2/components/0/speed: expected a number, got a string".
#include <stdexcept>
#include <string>

namespace nw::content {

class ContentError : public std::runtime_error {
public:
    // line and column are known for malformed JSON only (1-based; 0 when unknown).
    ContentError(std::string file, std::string pointer, std::string reason, int line = 0, int column = 0);

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& reason() const { return reason_; }
    int line() const { return line_; }
    int column() const { return column_; }

private:
    std::string file_;
    std::string pointer_;
    std::string reason_;
    int line_ = 0;
    int column_ = 0;
};

}  // namespace nw::content
