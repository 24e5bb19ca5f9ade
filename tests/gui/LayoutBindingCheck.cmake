# Builds ProbeForm.ui with one connection in place of its own, through uic and the
# compiler as the build does, and checks the outcome: that it builds, or that the build
# fails with a diagnostic matching EXPECT. A layout that names a handler or an event that
# does not exist must not build.
# cmake -DUIC=... -DUIC_OPTIONS=a|b -DCXX=... -DINCLUDES=a|b -DDEFINES=a|b -DPROBE=<ProbeForm.ui>
#       -DWORK=<dir> -DSENDER=... -DSIGNAL=... -DSLOT=... -DEXPECT=<regex or "builds"> -P LayoutBindingCheck.cmake
foreach(list UIC_OPTIONS INCLUDES DEFINES)
    string(REPLACE "|" ";" ${list} "${${list}}")
endforeach()

file(READ ${PROBE} layout)
string(REPLACE "&" "&amp;" signal "${SIGNAL}")
string(REPLACE "&" "&amp;" slot "${SLOT}")
string(REGEX REPLACE "<connections>.*</connections>" "<connections>
  <connection>
   <sender>${SENDER}</sender>
   <signal>${signal}</signal>
   <receiver>Probe</receiver>
   <slot>${slot}</slot>
  </connection>
 </connections>" layout "${layout}")
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/ProbeForm.ui "${layout}")
execute_process(COMMAND ${UIC} ${UIC_OPTIONS} ${WORK}/ProbeForm.ui -o ${WORK}/ui_ProbeForm.h
                RESULT_VARIABLE uic_failed ERROR_VARIABLE uic_errors)
if(uic_failed)
    message(FATAL_ERROR "uic failed: ${uic_errors}")
endif()
file(WRITE ${WORK}/check.cpp "#include \"ui_ProbeForm.h\"\n\nvoid Check(ProbeForm* form) {\n    Ui::ProbeForm().setupUi(form);\n}\n")

set(flags -std=c++20 -fsyntax-only -fPIC)
foreach(dir ${INCLUDES})
    list(APPEND flags -I${dir})
endforeach()
foreach(definition ${DEFINES})
    list(APPEND flags -D${definition})
endforeach()
execute_process(COMMAND ${CXX} ${flags} -I${WORK} ${WORK}/check.cpp
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECT STREQUAL "builds")
    if(failed)
        message(FATAL_ERROR "${SENDER} ${SIGNAL} -> ${SLOT} does not build:\n${output}")
    endif()
elseif(NOT failed)
    message(FATAL_ERROR "${SENDER} ${SIGNAL} -> ${SLOT} builds; expected: ${EXPECT}")
elseif(NOT output MATCHES "${EXPECT}")
    message(FATAL_ERROR "${SENDER} ${SIGNAL} -> ${SLOT} fails otherwise than with ${EXPECT}:\n${output}")
endif()
