// The --screenshot-after flag: a picture of the screen once some seconds have run, then quit.
#pragma once

#include <string>

class TimedScreenshot {
public:
    TimedScreenshot(double seconds, std::string path) : seconds_(seconds), path_(std::move(path)) {}

    // Asks for the screenshot once `seconds` of real time (headless: of frames) have passed; the
    // game quits when it has been written or has failed.
    void afterFrame();
    // False until a screenshot was written (the run ended first, or writing it failed).
    bool written() const { return written_; }

private:
    double seconds_;
    std::string path_;
    bool requested_ = false;
    bool written_ = false;
};
