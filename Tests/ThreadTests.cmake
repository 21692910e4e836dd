# The tests of the collection's workers, the acquisition manager and the transports' reader threads run
# again under ThreadSanitizer: they carry the label "threads" beside their area's.
foreach(area Collection Acquisition Transports Handheld GPS)
  if(DEFINED ${area}Tests_TESTS)
    set_tests_properties(${${area}Tests_TESTS} PROPERTIES LABELS "${area};threads")
  endif()
endforeach()
# So does the program started with simulated units, which collect on the family's workers.
if(DEFINED ShellTests_TESTS)
  foreach(test ${ShellTests_TESTS})
    if(test MATCHES "^SimulatedUnitsTest\\.")
      set_tests_properties(${test} PROPERTIES LABELS "Shell;threads")
    endif()
  endforeach()
endif()
# So do the older interface's tests that run its workers against the simulated unit.
if(DEFINED OlderInterfacesTests_TESTS)
  foreach(test ${OlderInterfacesTests_TESTS})
    if(test MATCHES "Benchlink(Road|Sensor|Transport)Test\\.")
      set_tests_properties(${test} PROPERTIES LABELS "OlderInterfaces;threads")
    endif()
  endforeach()
endif()
# So do the wireless dynamics sensor's tests that run its link's reader thread, and the instruments'
# collections on their handlers' workers.
if(DEFINED InstrumentsTests_TESTS)
  foreach(test ${InstrumentsTests_TESTS})
    if(test MATCHES "^(Cases/)?(BlobSource|BlobResync|BlobBadSequence|Stuntman)" OR
       test MATCHES "^(ElutorRoadTest|OhausSourceTest|WattsUpSourceTest|SWBLinesTest)\\.")
      set_tests_properties(${test} PROPERTIES LABELS "Instruments;threads")
    endif()
  endforeach()
endif()
# So do the spectrometers' collections on their collect handler's worker.
if(DEFINED SpectrometersTests_TESTS)
  foreach(test ${SpectrometersTests_TESTS})
    if(test MATCHES "^SpectrometerEndToEndTest\\.")
      set_tests_properties(${test} PROPERTIES LABELS "Spectrometers;threads")
    endif()
  endforeach()
endif()
