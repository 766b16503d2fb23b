/*
 * Records each prompt and answers with answer_ as it stands at that call; the destructor restores
 * the previous handler.
 */
#include "PromptRecorder.h"

PromptRecorder::PromptRecorder(int answer) : answer_(answer) {
  previous_ = SetPromptHandler([this](const PromptRequest& r) {
    asked_.push_back(r);
    return answer_;
  });
}

PromptRecorder::~PromptRecorder() { SetPromptHandler(std::move(previous_)); }
