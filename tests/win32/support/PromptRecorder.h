#pragma once
// Answers every prompt with a fixed button and records what was asked, for
// the lifetime of the object.
#include <string>
#include <vector>

#include "Prompt.h"

class PromptRecorder {
 public:
  explicit PromptRecorder(int answer = IDOK);
  ~PromptRecorder();
  PromptRecorder(const PromptRecorder&) = delete;
  PromptRecorder& operator=(const PromptRecorder&) = delete;

  void SetAnswer(int answer) { answer_ = answer; }
  const std::vector<PromptRequest>& Asked() const { return asked_; }

 private:
  int answer_;
  std::vector<PromptRequest> asked_;
  PromptHandler previous_;
};
