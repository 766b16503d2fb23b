/*
 * POSIX helpers for tests. TempFolder creates a unique directory under the system temp path and
 * removes it recursively when destroyed. WriteFile and ReadFile move whole files as raw bytes, and
 * PatternBytes gives repeatable pseudo-random data for a seed. RunProgram starts a program
 * directly, redirects its stdout and stderr to files in a private TempFolder, waits for it, and
 * reads both files back before that folder is deleted.
 */
#include "TempFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

extern char** environ;

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvane-test-XXXXXX").string();
  // mkdtemp rewrites the trailing XXXXXX in place, so it needs the string's writable buffer.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing.
  std::filesystem::remove_all(path_, ignored);
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream state reports a failed open or a short write as false.
  return static_cast<bool>(out);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened yields an empty string.
  s << in.rdbuf();
  return s.str();
}

std::string PatternBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  // Each byte is the low eight bits of one mt19937 draw, so a given seed gives the same bytes on
  // every platform.
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
  TempFolder capture;
  const std::string outPath = capture / "out", errPath = capture / "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  ProcessResult result;
  // posix_spawn does no PATH search, so `program` must be a path. The child inherits the caller's
  // environment.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal reports 128 plus the signal number. If the spawn fails, exitCode
    // stays -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  // The files are read after the child has exited, while `capture` still exists.
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}
