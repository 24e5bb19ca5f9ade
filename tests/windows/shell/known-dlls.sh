# shellcheck shell=bash
# Windows' KnownDLLs: the DLLs the loader takes from System32 by name alone, never from a
# program's folder. They are the values of the registry key
# HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs on 64-bit Windows 10 and 11
# (the WOW64 entries left out), plus ntdll.dll, which every process has mapped before its
# imports are read. Lower case, each between spaces.
known_dlls=" advapi32.dll clbcatq.dll combase.dll comdlg32.dll coml2.dll difxapi.dll gdi32.dll
    gdiplus.dll imagehlp.dll imm32.dll kernel32.dll msctf.dll msvcrt.dll normaliz.dll nsi.dll
    ntdll.dll ole32.dll oleaut32.dll psapi.dll rpcrt4.dll sechost.dll setupapi.dll shcore.dll
    shell32.dll shlwapi.dll user32.dll wldap32.dll ws2_32.dll "
known_dlls=" $(tr -s '[:space:]' ' ' <<<"$known_dlls") "

# is_known_dll NAME: NAME (any case) is a KnownDLL.
is_known_dll() {
    [[ $known_dlls == *" ${1,,} "* ]]
}
