# Writes the manual page from the built binary's own help text: cmake -DEXE=... -DOUT=... -P this
execute_process(COMMAND "${EXE}" --man OUTPUT_FILE "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXE} --man failed: ${result}")
endif()
