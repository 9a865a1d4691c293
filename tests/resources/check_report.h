#pragma once

#include <string>
#include <string_view>

// What the resource checks found wrong. Each failure is printed as it is found, so one
// run shows every mistake in the executable, not only the first.
class CheckReport {
  public:
    void fail(std::string_view what);
    void expect(bool condition, std::string_view what);
    [[nodiscard]] int failures() const { return failures_; }

  private:
    int failures_ = 0;
};

// UTF-8 text for printing a wide string from a resource.
std::string narrow(std::wstring_view text);
