#pragma once
// Running sorone-say in the test's own process, against temporary files for its streams.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/say.h"

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

inline std::string Contents(std::FILE* f) {
    std::rewind(f);
    std::string s;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    return s;
}

struct SayRun {
    int status;
    std::string out, err;
};

// Runs sorone-say with these arguments and this standard input; before(), if given, runs just
// before sorone-say does, and after() just after.
template <typename Before = void (*)(), typename After = void (*)()>
SayRun Say(
    std::vector<std::string> args, const std::string& input = "", Before before = [] {},
    After after = [] {}) {
    args.insert(args.begin(), "sorone-say");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    File in(std::tmpfile()), out(std::tmpfile()), err(std::tmpfile());
    std::fwrite(input.data(), 1, input.size(), in.get());
    std::rewind(in.get());
    before();
    const int status =
        RunSay(static_cast<int>(args.size()), argv.data(), in.get(), out.get(), err.get());
    after();
    return {status, Contents(out.get()), Contents(err.get())};
}

// Writes bytes into the file name in the test's temporary folder and returns its path.
inline std::string WriteTemp(const std::string& name, const std::string& bytes) {
    const std::string path = testing::TempDir() + name;
    File f(std::fopen(path.c_str(), "wb"));
    std::fwrite(bytes.data(), 1, bytes.size(), f.get());
    return path;
}
