#include "designs/diagnostics.h"

namespace springcheck::designs {

void Diagnostics::error(TextPosition at, std::string_view what) {
    if (count_++ >= limit_) return;
    std::fprintf(
        out_, "%s:%llu:%llu: %.*s\n", file_.c_str(), static_cast<unsigned long long>(at.line),
        static_cast<unsigned long long>(at.column), static_cast<int>(what.size()), what.data());
}

void Diagnostics::error(std::string_view what) {
    if (count_++ >= limit_) return;
    std::fprintf(out_, "%s: %.*s\n", file_.c_str(), static_cast<int>(what.size()), what.data());
}

void Diagnostics::fault(std::string_view what) {
    ++count_;
    faulted_ = true;
    std::fprintf(out_, "%.*s\n", static_cast<int>(what.size()), what.data());
}

void Diagnostics::summary() const {
    if (count_ == 0 || faulted_) return;
    if (count_ > limit_)
        std::fprintf(out_, "%s: %zu more errors not shown\n", file_.c_str(), count_ - limit_);
    std::fprintf(out_, "%s: %zu error%s; nothing written\n", file_.c_str(), count_,
                 count_ == 1 ? "" : "s");
}

} // namespace springcheck::designs
