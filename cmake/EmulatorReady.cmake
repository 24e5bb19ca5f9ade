# A cross build runs its programs through the emulator (Wine), whose first start sets up
# its state; that happens once, before the build or test discovery starts several at a time.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    return()
endif()
set(emulator_ready ${CMAKE_BINARY_DIR}/emulator-ready.stamp)
add_custom_command(OUTPUT ${emulator_ready}
                   COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
                   COMMAND ${CMAKE_COMMAND} -E touch ${emulator_ready}
                   COMMENT "Setting up the Wine prefix")
add_custom_target(emulator_ready DEPENDS ${emulator_ready})
