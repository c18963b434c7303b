#pragma once

#include <functional>
#include <type_traits>

class VLDDocumentView;

// A command of the view, or of a command class that takes the view it acts on, as one callable on a
// view: the menus, the toolbar and Repeat keep one table form for both.
template <class Commands, class Result, class... Args>
Result runViewCommand(VLDDocumentView& view, Result (Commands::*member)(Args...), Args... args) {
    if constexpr (std::is_same_v<Commands, VLDDocumentView>)
        return (view.*member)(args...);
    else
        return (Commands(view).*member)(args...);
}

// The view's own queries; the command classes' queries are static and take the view they look at.
template <class Result, class... Args>
Result runViewCommand(const VLDDocumentView& view, Result (VLDDocumentView::*member)(Args...) const,
                      Args... args) {
    return (view.*member)(args...);
}

template <class Commands> std::function<void(VLDDocumentView&)> viewCommand(void (Commands::*member)()) {
    return [member](VLDDocumentView& view) { runViewCommand(view, member); };
}
