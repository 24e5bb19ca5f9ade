# Hardening of the Windows build, for every program it links (the program and the tests
# that check its code alike): stack canaries in functions with arrays or addresses taken
# (GCC's static libssp, which needs only ADVAPI32 for its random guard), the checked forms
# of MinGW's string and stdio functions where the size is known, and in the PE header
# address-space randomisation with 64-bit entropy, no execution from data pages, and
# Remote Desktop awareness. ld has set the first three by default since binutils 2.36;
# they are named here so that no older or changed default drops them unseen.
add_compile_options(-fstack-protector-strong -D_FORTIFY_SOURCE=2)
add_link_options(-fstack-protector-strong
                 LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--nxcompat
                 "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:LINKER:--tsaware>")
