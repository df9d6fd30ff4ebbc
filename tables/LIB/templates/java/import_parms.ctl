import %_tarn_function_package_name%.%_tarn_function_name%_RyFnc;
