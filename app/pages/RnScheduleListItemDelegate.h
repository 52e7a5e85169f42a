#pragma once

class RnScheduleListItem;

// How a schedule row talks to its list.
class RnScheduleListItemDelegate
{
public:
    virtual ~RnScheduleListItemDelegate() = default;
    // The row's header was clicked.
    virtual void clickItem(RnScheduleListItem *item) = 0;
    // The row's delete button was pressed.
    virtual void deleteItem(RnScheduleListItem *item) = 0;
    // Whether rows may be changed and deleted.
    virtual bool isEditable() = 0;
};
