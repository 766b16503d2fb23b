/*
 * Installs a recording handler that reports success; the destructor restores the previous handler.
 */
#include "LaunchRecorder.h"

LaunchRecorder::LaunchRecorder() {
  previous_ = SetLaunchHandler([this](const LaunchRequest& r) {
    started_.push_back(r);
    return true;
  });
}

LaunchRecorder::~LaunchRecorder() { SetLaunchHandler(std::move(previous_)); }
