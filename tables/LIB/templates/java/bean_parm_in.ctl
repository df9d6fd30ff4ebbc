        if (refused == null)
            refused = RyParmCopy.putGiven(fnc.getInVariable(), "%_runtime_variable%", "%_runtime_field%", (String) in.pick("%_parm_path%"), "%_parm_path%");
