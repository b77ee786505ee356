#pragma once

// Whether the logged-in operator may run a command. Code below the operators' subsystem (the
// grids) checks rights through the one instance the start-up installs from the current operator.
class TRightsCheck
{
public:
    // The rights the grids check themselves; the operators' rights list names them with the rest.
    static constexpr int DataExport = 10004;
    static constexpr int ColumnStyleSave = 10006;
    static constexpr int ColumnChoice = 10008;

    virtual ~TRightsCheck() = default;

    virtual bool HasRight(int code) const = 0;
    // Shows "对不起,您没有该功能的操作权限,请与管理员联系(%d)." without the right, then abandons the
    // command silently (EAbort) when `abort` is set, or answers false.
    bool CheckRight(int code, bool abort = true) const;

    static const TRightsCheck *Current();
    // Installs the check and returns the one it replaces; the caller keeps ownership.
    static const TRightsCheck *SetCurrent(const TRightsCheck *rights);
    // The installed check's CheckRight; with none installed (no operator logged in) every
    // command that needs a right is abandoned silently.
    static void Require(int code);
};
