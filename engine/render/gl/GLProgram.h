#pragma once
// A linked GLSL program. A program that fails to compile or link logs why once and stays invalid;
// drawing with it does nothing.
#include <string>
#include <string_view>
#include <unordered_map>

namespace nw::gl {

class Program {
public:
    Program(std::string name, const char* vertex, const char* fragment, std::string_view defines = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool valid() const { return id_ != 0; }
    // Forgets the program without deleting it: its context is already gone.
    void Abandon() { id_ = 0; }
    unsigned id() const { return id_; }
    void Use() const;
    // Location of a uniform (cached); -1 when the program has none of that name.
    int Location(const char* name);

    void SetInt(const char* name, int value);
    void SetFloat(const char* name, float value);
    void SetVec2(const char* name, float x, float y);
    void SetVec3(const char* name, const float* xyz);
    void SetVec4(const char* name, const float* xyzw);
    void SetMat3(const char* name, const float* m);
    void SetMat4(const char* name, const float* m);

private:
    std::string name_;
    unsigned id_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace nw::gl
