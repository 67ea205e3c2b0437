#pragma once

// Something a room can show and hide.
class IRoomItem {
public:
    virtual ~IRoomItem() = default;
    virtual void ShowItem() = 0;
    virtual void HideItem() = 0;
};
