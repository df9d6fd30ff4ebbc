        out.put("%_parm_path%", RyParmCopy.text(fnc.get%_runtime_group%Variable(), "%_runtime_variable%", "%_runtime_field%"));
