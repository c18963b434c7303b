#pragma once

#include <cstdint>

// The preference that chooses the form of stored files, read by the writers of every layer. The
// preferences set it at launch and whenever the user changes it; until they do, writers use the default
// form. Any thread may read it.
inline constexpr int32_t kReverseCompatibleDefault = 0;
// The form named "Mobile Friendly".
inline constexpr int32_t kReverseCompatibleMobileFriendly = 1;

int32_t reverseCompatible();
void setReverseCompatible(int32_t setting);

// Makes this thread's writers use a form of its own while it lasts, whatever the preference says: a
// reader finding out which keys each form writes does so without changing the other threads' form.
class ThreadWritingForm {
public:
    explicit ThreadWritingForm(int32_t setting);
    ~ThreadWritingForm();
    ThreadWritingForm(const ThreadWritingForm&) = delete;
    ThreadWritingForm& operator=(const ThreadWritingForm&) = delete;

private:
    int32_t saved;
};
