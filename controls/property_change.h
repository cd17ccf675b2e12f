#pragma once
// Setters of the text editor's properties ignore a value equal to the current one, and its
// size setters also a negative value; these tell the setter whether anything changed.
namespace pendra {

template <class T>
bool changeValue(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

inline bool changeSize(int& field, int value) { return value >= 0 && changeValue(field, value); }

}  // namespace pendra
